/*
 * Drives the file assistant's uploads and downloads and keeps their results for a later question.
 * Main.cpp starts send() and fetch() without waiting for them, so each drops its old entry first
 * and writes a new one at its end: until then report() has no result under that key.
 */
#include "AssistantPage.h"

#include "core/router/AppSnackBar.h"
#include "core/services/session/SystemSettingsService.h"
#include "features/chat/tools/assistant/AssistantAttachment.h"

#include <QCryptographicHash>

namespace jorvex {
namespace {

const ApiPath boxPath("chat/file-assistant");

QString digestOf(const QString& path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The hash reads the open file to its end; a digest has 64 hex digits, so "unreadable" can't
    // pass for one.
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return "unreadable";
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace

AssistantPage::AssistantPage()
    : sender_(apiClientProvider(), systemSettingsServiceProvider(), activity_, {boxPath}, cancel_),
      transfers_(apiClientProvider(), boxPath, cancel_)
{
}

AssistantPage::~AssistantPage()
{
    // Runs before the members are destroyed, so the sender and the transfers still exist when
    // their shared token is cancelled.
    cancel_.cancel();
}

Task<> AssistantPage::send(QString path, QString name)
{
    // Queues only when nothing waits, so a retry goes out under the request id of the item that
    // failed.
    if (!sender_.pending())
        sender_.queueFile(path, name);
    const auto requestId = sender_.pending() ? sender_.pending()->requestId : QString();
    sends_.remove(name);
    appSnackBarProvider().hide();
    const auto outcome = co_await sender_.send({});
    sends_[name] = QJsonObject{{"outcome", outcome == AssistantSender::Outcome::file ? "sent" : "failed"},
                               {"requestId", requestId},
                               {"shown", appSnackBarProvider().text()}};
}

Task<> AssistantPage::fetch(qint64 id, QString name, qint64 size)
{
    const auto key = QString::number(id);
    fetches_.remove(key);
    try {
        const auto copy = co_await loadAssistantAttachment(
            &apiClientProvider(), {.id = id, .name = name, .size = size}, {.cancel = cancel_});
        // The digest has to be taken before dispose() gives up the copy.
        fetches_[key] = digestOf(copy.file());
        copy.dispose();
    } catch (const MediaError& error) {
        fetches_[key] = "failed: " + QString::fromUtf8(error.what());
    }
}

QJsonObject AssistantPage::report() const
{
    const auto& pending = sender_.pending();
    return {{"sends", sends_},
            {"fetches", fetches_},
            {"pending", pending ? pending->name : QString()},
            {"busy", activity_.isBusy()}};
}

Task<QJsonObject> AssistantPage::list()
{
    co_await transfers_.fetch();
    QJsonArray listed;
    for (const auto& item : transfers_.list().items)
        listed.append(item.name);
    co_return QJsonObject{{"listed", listed}, {"error", transfers_.error()}};
}

} // namespace jorvex
