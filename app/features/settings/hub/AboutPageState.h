#pragma once

#include "core/router/PageState.h"
#include "core/utils/BuildInfo.h"
#include "shared/views/text/ProductShare.h"

namespace jorvex {

class AboutPageState : public PageState {
    Q_OBJECT
    QML_ELEMENT

public:
    Q_INVOKABLE static void share(const QString& name)
    {
        shareProductText(name + '\n' + buildInfo::siteOrigin());
    }
};

} // namespace jorvex
