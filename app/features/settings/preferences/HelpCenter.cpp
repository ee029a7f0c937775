/*
 * Builds the help centre's questions and answers for a language and narrows them down to a search
 * text. faqCategories() picks one of two hand-written lists and has the app's name inserted into
 * it; filterFaq() then works on such a list without knowing its language. Nothing is cached or
 * shared between calls: each call of faqCategories() builds a new list, and the filter changes
 * only its own copy. A search that is shortened or emptied must therefore start again from the
 * full list, not from an earlier result.
 */
#include "features/settings/preferences/HelpCenter.h"

namespace jorvex {
namespace {

// Builds the list anew on each call, because the app's name is part of the text. It goes into two
// answers, the first one about registering and the last one about notifications. The other texts
// are fixed, so a changed name in the app's menus has to be followed by hand here and in
// chinese().
QList<FaqCategory> english(const QString& name)
{
    // The values are given by position: title, icon name, colour and then the items, each a
    // question followed by its answer. Neighbouring literals are joined by the compiler with
    // nothing between them, so an English piece that stops in mid-sentence must end with a space,
    // or two words run together. The joining also comes before any `+`, so the name is added to
    // whole texts and not to single pieces. Line breaks inside an answer are written as `\n`, as
    // in the numbered steps for a message that fails to send.
    return {
        {"Getting Started",
         "rocket_launch",
         0xFF007AFFu,
         {
             {"How do I register an account?",
              "Open " + name +
                  ", tap \"Register\", then enter a username and password to complete registration. "
                  "You can change the username later in \"Settings > Profile\"."},
             {"How do I add contacts?",
              "On the Contacts page, tap the \"+\" button in the top-right corner. Go to Search, enter a username or "
              "keyword, then tap \"Add\" after finding the user. You can also search for public groups or channels "
              "and join them."},
             {"How do I create a group?",
              "On the Contacts page, tap \"New Group\", choose the contacts you want to invite, and set a group name. "
              "After the group is created, you can manage members, assign roles, and mute members inside the group."},
             {"How do I create a channel?",
              "On the Contacts page, tap \"New Channel\", then set the channel name and description. Channels support "
              "public subscriptions and members can view messages posted in the channel."},
         }},
        {"Contacts",
         "group",
         0xFF5856D6u,
         {
             {"Why is my contact list empty?",
              "Tap \"+\" on the Contacts page to search for users and send a friend request. Once accepted, refresh "
              "the Contacts page."},
             {"Does online status update in real time?",
              "Yes. Contact status such as \"Online\" and \"Last seen xx ago\" updates automatically when the other "
              "user goes online or offline."},
             {"How do I edit a contact remark?",
              "Open the chat or profile page for that contact, then edit the remark in the settings or profile area. "
              "The remark is visible only to you."},
         }},
        {"Chats & Messages",
         "chat_bubble",
         0xFFFF9500u,
         {
             {"What should I do if a message fails to send?",
              "Check whether your network connection is working. If the network is normal but the message still "
              "fails, try:\n\n1. Pull down to refresh the chat list\n2. Restart the app\n3. Check whether the other "
              "user has blocked you"},
             {"How do I recall a message?",
              "Long press the message you want to recall and choose \"Recall\" from the popup menu. Only messages sent "
              "by you can be recalled, and only within the allowed time window."},
             {"How do I send photos, voice messages, or files?",
              "Tap the \"+\" button next to the chat input box, then choose photos, camera, videos, voice messages, "
              "files, and more. Photos and files can be sent after selecting them from your device."},
             {"How do I edit or delete a sent message?",
              "Long press a message and choose \"Edit\" or \"Delete\". Edits keep a record. Deleting only hides the "
              "message from your side, and the other user may still be able to see it."},
             {"Can chat history be cleared?",
              "You can find \"Clear Chat History\" in chat details or in group and channel settings. After clearing, "
              "messages for that conversation are removed from both local storage and the server, and cannot be "
              "recovered."},
         }},
        {"Moments",
         "explore",
         0xFFFF2D55u,
         {
             {"How do I post a moment?",
              "On the Moments page, tap the \"+\" button in the top-right corner to publish text, photos, or videos. "
              "You can choose the visibility scope: public, contacts only, partially visible, or private."},
             {"How do likes and comments work?",
              "You can like a moment directly on the card. Tap the comment icon to view comments and post your own. "
              "Notifications are sent for both likes and comments."},
             {"How do I block a moment or a user?",
              "Long press a moment card and choose \"Block this moment\" or \"Block this user\" from the menu. Blocked "
              "content will no longer appear in your feed."},
             {"How do I report inappropriate content?",
              "Long press a moment or message, choose \"Report\", fill in the reason, then submit it. We will review "
              "it as soon as possible."},
         }},
        {"Privacy & Security",
         "shield",
         0xFF34C759u,
         {
             {"Is chat history secure?",
              "Messages are encrypted during transmission and storage on the server, and only members of the "
              "conversation can view them. Do not share your account password, and change it regularly."},
             {"How do I block someone?",
              "Open the chat with that user, tap the top-right corner to enter the profile or settings page, and "
              "choose \"Block User\". You can also manage blocked users in \"Settings > Blocked Users\"."},
             {"How do I manage devices and sessions?",
              "In Settings, open \"Device Management\" or \"Session Management\" to review logged-in devices and "
              "sessions, then sign them out if needed to keep your account secure."},
             {"How do I delete my account?",
              "Go to \"Settings\" and find the entry for \"Account & Security\" or \"Delete Account\". Deleting the "
              "account permanently removes the account and related data."},
         }},
        {"Account & Settings",
         "settings",
         0xFFAF52DEu,
         {
             {"How do I change my nickname and avatar?",
              "Go to \"Settings > Profile\" to edit your nickname, avatar, bio, and more. The avatar can be taken with "
              "the camera or chosen from the gallery."},
             {"How do I change my password?",
              "After logging in, go to \"Settings\", open \"Account & Security\" or \"Change Password\", then enter "
              "the SMS code sent to your phone and the new password."},
             {"How do I change the chat background and font?",
              "In \"Settings > Chat Settings\", you can change the chat background using solid colors or gradients, "
              "and adjust the font size."},
             {"How do I enable or disable notifications?",
              "In \"Settings > Notification Settings\", you can manage message notifications, sounds, and vibration. "
              "Also make sure system settings allow notifications from " +
                  name + "."},
         }},
    };
}

// The counterpart of english(), with the same six categories in the same order and the same number
// of questions in each. Icon names and colours are repeated here and match the English ones, so a
// category looks alike in both languages. Nothing in the code ties the two lists together: a
// question added, moved or removed in one has to be treated the same way in the other to keep them
// parallel.
QList<FaqCategory> chinese(const QString& name)
{
    // QString reads these literals as UTF-8, so the file must stay in that encoding or the texts
    // turn into garbage. Pieces are joined without a space here, as Chinese needs none between
    // words, and the name likewise stands directly against the characters around it.
    return {
        {"入门指南",
         "rocket_launch",
         0xFF007AFFu,
         {
             {"如何注册账号？",
              "打开" + name +
                  "，点击「注册」，输入用户名、密码即可完成注册。用户名之后可在「设置 > 个人资料」中修改。"},
             {"如何添加联系人？",
              "在「联系人」页面点击右上角的「+」按钮，进入搜索，输入用户名或关键词，找到用户后点击「添加」。"
              "也可以搜索公开的群组或频道并加入。"},
             {"如何创建群组？",
              "在「联系人」页面点击「新建群组」，选择要邀请的联系人并设置群名称。群组创建后，可在群内管理成员、"
              "设置角色和禁言成员。"},
             {"如何创建频道？",
              "在「联系人」页面点击「新建频道」，设置频道名称和简介。频道支持公开订阅，成员可以查看频道中发布的消息。"},
         }},
        {"联系人",
         "group",
         0xFF5856D6u,
         {
             {"联系人列表为什么是空的？",
              "在「联系人」页面点击「+」搜索用户并发送好友申请。对方通过后，刷新「联系人」页面即可。"},
             {"在线状态会实时更新吗？",
              "会。对方上线或下线时，「在线」「xx 前在线」等联系人状态会自动更新。"},
             {"如何修改联系人备注？",
              "打开该联系人的聊天或资料页，在设置或资料区域修改备注。备注仅自己可见。"},
         }},
        {"聊天与消息",
         "chat_bubble",
         0xFFFF9500u,
         {
             {"消息发送失败怎么办？",
              "请检查网络连接是否正常。如果网络正常但消息仍发送失败，可以尝试：\n\n1. 下拉刷新聊天列表\n"
              "2. 重新启动应用\n3. 确认对方是否已将你拉黑"},
             {"如何撤回消息？",
              "长按要撤回的消息，在弹出的菜单中选择「撤回」。只能撤回自己发送的消息，并且须在允许的时间内。"},
             {"如何发送图片、语音、文件？",
              "点击聊天输入框旁的「+」按钮，选择图片、拍摄、视频、语音、文件等。从设备中选择图片和文件后即可发送。"},
             {"如何编辑或删除已发消息？",
              "长按消息，选择「编辑」或「删除」。编辑会保留记录。删除只会在你这一侧隐藏该消息，对方可能仍能看到。"},
             {"聊天记录可以清空吗？",
              "可以在聊天详情或群组、频道设置中找到「清空聊天记录」。清空后，该会话的消息会从本地和服务器上删除，"
              "无法恢复。"},
         }},
        {"动态广场",
         "explore",
         0xFFFF2D55u,
         {
             {"如何发布动态？",
              "在「动态」页面点击右上角的「+」按钮，即可发布文字、图片或视频。可以选择可见范围：公开、仅联系人、"
              "部分可见或私密。"},
             {"如何点赞和评论？",
              "可以直接在卡片上为动态点赞。点击评论图标可查看评论并发表自己的评论。点赞和评论都会发送通知。"},
             {"如何屏蔽某条动态或用户？",
              "长按动态卡片，在菜单中选择「屏蔽这条动态」或「屏蔽此用户」。被屏蔽的内容将不再出现在你的动态中。"},
             {"如何举报不当内容？", "长按动态或消息，选择「举报」，填写原因后提交。我们会尽快处理。"},
         }},
        {"隐私与安全",
         "shield",
         0xFF34C759u,
         {
             {"聊天记录安全吗？",
              "消息在传输和服务器存储时都经过加密，只有会话成员可以查看。请不要向他人透露账号密码，并定期修改。"},
             {"如何将某人加入黑名单？",
              "打开对方的资料页，点击右上角的「更多」，选择「加入黑名单」。也可在「通讯录 > 黑名单」中管理名单。"},
             {"如何管理设备和会话？",
              "在「设置」中打开「设备管理」或「会话管理」，查看已登录的设备和会话，必要时将其退出登录，保障账号安全。"},
             {"如何删除我的账号？",
              "进入「设置」，找到「账号与安全」或「注销账号」入口。注销后，账号及相关数据将被永久删除。"},
         }},
        {"账号与设置",
         "settings",
         0xFFAF52DEu,
         {
             {"如何修改昵称和头像？",
              "进入「设置 > 个人资料」即可修改昵称、头像、简介等。头像可以拍照或从相册选择。"},
             {"如何修改密码？",
              "登录后进入「设置」，打开「账号与安全」或「修改密码」，输入手机收到的短信验证码和新密码即可。"},
             {"如何设置聊天背景和字体？",
              "在「设置 > 聊天设置」中，可以使用纯色或渐变更换聊天背景，并调整字体大小。"},
             {"如何开启/关闭通知？",
              "在「设置 > 通知设置」中可管理消息通知、声音与震动。同时请在系统设置中允许" + name +
                  "发送通知。"},
         }},
    };
}

} // namespace

// The name is inserted as given, with no check. An empty one leaves a gap in the two answers that
// mention it, so the caller should have the name ready before asking for the list.
QList<FaqCategory> faqCategories(AppLanguage language, const QString& appName)
{
    // Any language other than English gets the Chinese list, which is written in simplified
    // characters. A language added to AppLanguage would therefore show Chinese until it has a
    // branch of its own.
    return language == AppLanguage::en ? english(appName) : chinese(appName);
}

// Keeps the items that contain the search text and drops the categories left without any. The list
// is taken by value, so the function may edit and move its parts while the caller's list stays
// whole; a caller that no longer needs its list can move it in. Categories and items keep their
// order. With "RECALL" on the English list, "Chats & Messages" shrinks from five items to the one
// about recalling a message, and the other five categories disappear.
QList<FaqCategory> filterFaq(QList<FaqCategory> categories, const QString& query)
{
    // An empty text means no search, and the list goes back untouched. The loop below would also
    // match every item, but it would drop a category that had none to begin with.
    if (query.isEmpty())
        return categories;
    // An item counts if either its question or its answer holds the text. Titles of categories are
    // not searched, so a word found only in a title brings up nothing. The text is matched as one
    // piece, spaces included, and not word by word. As the app's name is already in the answers, a
    // search for it finds the two that mention it.
    const auto holds = [&](const FaqItem& item) {
        return item.question.contains(query, Qt::CaseInsensitive) ||
               item.answer.contains(query, Qt::CaseInsensitive);
    };
    QList<FaqCategory> kept;
    // Taken by non-const reference, because the items are removed in place and the category is
    // then moved out.
    for (auto& category : categories) {
        // The condition is turned round, since `removeIf` takes what should go and `holds` tells
        // what should stay.
        category.items.removeIf([&](const FaqItem& item) { return !holds(item); });
        // Checked after the removal, so that no heading stands without questions. Moving is fine
        // because the emptied category is not read again.
        if (!category.items.isEmpty())
            kept.append(std::move(category));
    }
    // Empty when nothing matched, which the caller can take as the sign of a search without
    // results.
    return kept;
}

} // namespace jorvex
