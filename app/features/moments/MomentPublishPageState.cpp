/*
 * Gathers the text, media, topics and audience of a new post and sends it. The draft sits in
 * input_ and text_, and changes to it announce themselves with changed(). Choosers and pickers are
 * waits during which the draft, the account or the publishing state can change, so their answers
 * are checked again before they are applied. Publishing first reads the server's settings afresh,
 * then passes a copy of the draft to the poster, and the outcome decides whether the page closes
 * or stays with the draft for another try.
 */
#include "features/moments/MomentPublishPageState.h"

#include "features/moments/MomentMentionPickerState.h"

#include "core/i18n/AppLocalizations.h"
#include "core/router/AppSnackBar.h"
#include "core/router/DesktopSelection.h"
#include "core/router/Router.h"
#include "core/services/media/MediaReference.h"
#include "core/services/media/upload/VideoCover.h"
#include "core/services/session/AuthService.h"
#include "core/services/session/SystemSettingsService.h"
#include "core/utils/Log.h"
#include "shared/files/FileChooser.h"
#include "shared/views/prompts/Prompts.h"

namespace jorvex {
namespace {

QString postingDisabledText()
{
    return localized("moment_posting_disabled");
}

QString iconOf(MomentVisibility visibility)
{
    // There is no default, so that a compiler can warn when a new audience has no icon. Private
    // leaves the switch and gets the lock, as would a value outside the enum.
    switch (visibility) {
    case MomentVisibility::publicAudience:
        return "public";
    case MomentVisibility::contacts:
        return "people_outline";
    case MomentVisibility::selected:
        return "person_outline";
    case MomentVisibility::privateAudience:
        break;
    }
    return "lock";
}

} // namespace

MomentPublishPageState::MomentPublishPageState(QObject* parent)
    : PageState(parent), poster_(momentPosterProvider())
{
    if (const auto& user = authServiceProvider().state().user) {
        // The nickname comes first, then the user name: with an empty nickname and the user name
        // "ann", the page shows "ann". Only when both are empty does the general word stand in.
        authorName_ = !user->nickname.isEmpty()   ? user->nickname
                      : !user->username.isEmpty() ? user->username
                                                  : localized("me");
        authorAvatar_ = user->avatar;
    }
}

void MomentPublishPageState::start()
{
    embedded_ = argument<bool>("embedded");
    // Another kind, or none, leaves kind_ at its initial value.
    if (const auto kind = argument<QString>("kind"); kind == "photos" || kind == "video")
        kind_ = kind;
    connect(&poster_, &MomentPoster::changed, this, &PageState::changed);
    loadReviewSetting();
}

Task<> MomentPublishPageState::loadReviewSetting()
{
    const auto settings = co_await systemSettingsServiceProvider().getSettings(true);
    // 1 means that posts are reviewed, 2 that they are not.
    review_ = settings.momentPostReviewEnabled ? 1 : 2;
    emit changed();
}

QVariant MomentPublishPageState::videoCover() const
{
    // Without a cover an invalid QVariant goes out, which QML sees as undefined.
    return cover_.isEmpty() ? QVariant() : QVariant::fromValue(MediaReference::fromBytes(cover_));
}

QString MomentPublishPageState::visibilityIcon() const
{
    return iconOf(input_.visibility);
}

bool MomentPublishPageState::canPublish() const
{
    // A video page posts nothing without its video.
    if (kind_ == "video")
        return !publishing() && !input_.video.isEmpty();
    return !publishing() && (!text_.isEmpty() || !input_.images.isEmpty() || !input_.video.isEmpty());
}

QString MomentPublishPageState::cleanTopic(const QString& typed)
{
    // Takes out each "#", not just a leading one: " #sea#sun " becomes "seasun".
    return QString(typed).remove('#').trimmed();
}

Task<> MomentPublishPageState::pickMedia(bool video)
{
    // A page opened for photos takes no video and one opened for a video takes no photos.
    if (publishing() || kind_ == (video ? "photos" : "video"))
        co_return;
    // A post holds either pictures or one video, so media of the other kind must be removed first.
    if (video ? !input_.images.isEmpty() : !input_.video.isEmpty()) {
        AppSnackBar::info(video ? pickText("已选择图片，不能添加视频", "已選擇圖片，不能新增影片",
                                           "Images are already selected. You cannot add a video")
                                : pickText("已选择视频，不能添加图片", "已選擇影片，不能新增圖片",
                                           "A video is already selected. You cannot add images"));
        co_return;
    }
    if (!video && input_.images.size() >= pictureLimit)
        co_return;
    QStringList paths;
    try {
        paths = co_await fileChooserProvider().pickFiles(
            {.extensions =
                 video ? QStringList{"mp4", "mov", "m4v"} : QStringList{"jpg", "jpeg", "png", "webp", "gif"},
             .multiple = !video});
    } catch (const std::exception&) {
        AppSnackBar::error(pickText("选择文件失败，请重试", "選擇檔案失敗，請重試",
                                    "Could not select a file. Please try again."));
        co_return;
    }
    paths.removeAll(QString());
    // Publishing may have begun while the chooser was open, and the draft is then left alone.
    if (paths.isEmpty() || publishing())
        co_return;
    // Pictures and video are kept apart a second time, since another pick may have ended during
    // the wait.
    if (video && input_.images.isEmpty()) {
        input_.video = paths.first();
        // The former video's cover goes at once, so it is not shown with the new video while
        // makeCover() works.
        cover_.clear();
        emit changed();
        makeCover(input_.video);
    } else if (!video && input_.video.isEmpty()) {
        // Takes only as many as there is room for, in the order picked: with 2 places left and 5
        // files, the first 2 go in.
        input_.images.append(paths.mid(0, pictureLimit - input_.images.size()));
        emit changed();
    }
}

Task<> MomentPublishPageState::makeCover(QString path)
{
    const auto cover = co_await desktopVideoCover(path, {});
    // A missing cover is only logged; the video stays in the draft and can be posted without one.
    if (cover.isEmpty())
        logLine("Publish") << "No cover for the video";
    // A cover that comes late for a video replaced meanwhile is of no use.
    if (input_.video == path) {
        cover_ = cover;
        emit changed();
    }
}

void MomentPublishPageState::removeImage(int index)
{
    if (index >= 0 && index < input_.images.size()) {
        input_.images.removeAt(index);
        emit changed();
    }
}

void MomentPublishPageState::removeVideo()
{
    // With the path empty, a cover still being made for this video no longer matches in
    // makeCover() and is dropped.
    input_.video.clear();
    cover_.clear();
    emit changed();
}

void MomentPublishPageState::removeTopic(int index)
{
    if (index >= 0 && index < input_.topics.size()) {
        input_.topics.removeAt(index);
        emit changed();
    }
}

void MomentPublishPageState::addTopic(const QString& topic)
{
    // Catches an empty topic, such as from a sheet closed without a choice, and one already in the
    // list.
    if (!topic.isEmpty() && !input_.topics.contains(topic) && !publishing()) {
        input_.topics.append(topic);
        emit changed();
    }
}

void MomentPublishPageState::chooseTopic()
{
    if (!publishing())
        askTopic();
}

Task<> MomentPublishPageState::askTopic()
{
    QStringList hot;
    for (const auto& topic : momentProvider().hotTopics())
        hot.append(topic.name);
    const auto chosen = co_await appRouterProvider().show(
        sheetPage("Jorvex.Moments/MomentTopicPicker", {{"hotTopics", hot}, {"selected", input_.topics}}));
    addTopic(cleanTopic(chosen.toString()));
}

Task<> MomentPublishPageState::askMention(QPointer<QQuickItem> editor)
{
    const auto text = text_;
    // Without an editor both ends are -1, which insertMention() takes as the end of the text. The
    // selection is read before the sheet opens, as the sheet may take the focus.
    const int start = editor ? editor->property("selectionStart").toInt() : -1;
    const int end = editor ? editor->property("selectionEnd").toInt() : -1;
    const auto user = authServiceProvider().userId();
    const auto name =
        (co_await appRouterProvider().show(sheetPage("Jorvex.Moments/MomentMentionPicker"))).toString();
    // Nothing goes in when the text changed meanwhile, or the post is on its way, or the account changed.
    if (name.isEmpty() || text_ != text || publishing() || authServiceProvider().userId() != user)
        co_return;
    const auto [changed, caret] = insertMention(text, start, end, name);
    text_ = changed;
    // The local `changed` from the line above hides the signal, hence `this->`.
    emit this->changed();
    // The QPointer turns null if the editor was destroyed during the wait. The caret moves after
    // the signal, so that an editor bound to the text already holds the new one.
    if (editor) {
        editor->setProperty("cursorPosition", caret);
        editor->forceActiveFocus();
    }
}

void MomentPublishPageState::chooseVisibility()
{
    if (!publishing())
        askVisibility();
}

Task<> MomentPublishPageState::askVisibility()
{
    // Three audiences are on offer; selected people is not among them, though such a value would
    // still have its icon.
    QList<MobileAction> choices;
    for (const auto visibility :
         {MomentVisibility::contacts, MomentVisibility::publicAudience, MomentVisibility::privateAudience}) {
        const bool current = visibility == input_.visibility;
        // The key is the audience's number as text, which is turned back into an audience once
        // chosen.
        choices.append({.key = QString::number(int(visibility)),
                        .label = momentVisibilityLabel(visibility),
                        .icon = current ? QString() : iconOf(visibility),
                        .checked = current});
    }
    const auto chosen = co_await socialChoices(
        {.title = pickText("谁可以看", "誰可以看", "Who can view this"), .actions = choices});
    if (!chosen.isEmpty() && !publishing()) {
        input_.visibility = momentVisibilityFromCode(chosen.toInt());
        emit changed();
    }
}

void MomentPublishPageState::publish()
{
    if (canPublish())
        post();
}

Task<> MomentPublishPageState::post()
{
    // User and audience are noted before the wait, so that a post cannot go out under another
    // account or to an audience other than the one at the tap.
    const auto user = authServiceProvider().userId();
    const auto visibility = input_.visibility;
    checking_ = true;
    emit changed();
    const auto settings = co_await systemSettingsServiceProvider().getSettings(true);
    checking_ = false;
    emit changed();
    // Another account, or another audience chosen meanwhile: this tap no longer stands.
    if (authServiceProvider().userId() != user || input_.visibility != visibility)
        co_return;
    if (!settings.enableMomentPost) {
        AppSnackBar::info(postingDisabledText());
        co_return;
    }
    // Copied after the settings came, so edits made during that wait are included while later ones
    // do not reach the post being sent.
    auto input = input_;
    input.text = text_;
    auto& moments = momentProvider();
    // The poster outlives this page; whatever follows the post is the page's only while it is open.
    const auto outcome = co_await poster_.post(input);
    switch (outcome) {
    case MomentWrite::done:
    case MomentWrite::inReview: {
        // Taken before clearFeedback() clears the shared state, so that the message can still be
        // shown here.
        const auto message = moments.successMessage();
        moments.clearFeedback();
        // Review is told by the outcome or by the wording of the server-side message, and either
        // one turns the notice into a warning.
        if (message.contains("审核") || outcome == MomentWrite::inReview)
            AppSnackBar::warning(message);
        else
            AppSnackBar::success(message);
        leave();
        break;
    }
    // The page stays open with the draft untouched, here and after a refusal, so the user can tap
    // again.
    case MomentWrite::unconfirmed:
        AppSnackBar::warning(pickText("发布未确认，请稍后重试，不会重复发布",
                                      "發布未確認，請稍後重試，不會重複發布",
                                      "Not confirmed. Try again later; it will not be posted twice."));
        break;
    case MomentWrite::refused:
        AppSnackBar::error(!moments.error().isEmpty() ? moments.error()
                                                      : pickText("发布失败，请重试", "發布失敗，請重試",
                                                                 "Failed to publish. Please try again."));
        break;
    }
}

void MomentPublishPageState::leave()
{
    if (embedded_)
        desktopSelectionProvider().setPanel({});
    else
        close();
}

} // namespace jorvex
