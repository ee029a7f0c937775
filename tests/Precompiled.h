#pragma once

#include "../cmake/Precompiled.h"

#include <QTemporaryDir>
#include <gmock/gmock.h>
