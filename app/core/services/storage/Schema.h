#pragma once

#include "core/services/storage/Records.h"
#include "core/services/storage/Table.h"

namespace jorvex {

/// The three collections of the local store.
extern const sql::Table<MessageModel> messageModels;
extern const sql::Table<ChatModel> chatModels;
extern const sql::Table<UserModel> userModels;

} // namespace jorvex
