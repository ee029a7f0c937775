/*
 * Shows one month of the wallet's ledger, loading it page by page and turning entries into rows
 * for the view. Every load goes through one coroutine, which either replaces the list with page 1
 * or appends the next page. Each load takes a ticket, and an answer whose ticket is no longer
 * current is dropped, so a newer load wins over an older one. Months and times are reckoned at
 * UTC+8, and picking another month empties the list before loading.
 */
#include "features/wallet/TransactionListPageState.h"

#include "core/async/Clock.h"
#include "core/i18n/AppLanguage.h"

#include <QLocale>
#include <QTimeZone>

namespace jorvex {
namespace {

constexpr qint64 pageSize = 30;

struct TypeLook {
    const char* icon;
    const char* colour;
};

// The switch has no default, so a compiler that checks enum switches can point out a new type left
// out here. Unknown types get the grey help icon.
TypeLook lookOf(TransactionType type)
{
    switch (type) {
    case TransactionType::recharge:
    case TransactionType::adminRecharge:
        return {"add_circle", "#07C160"};
    case TransactionType::withdraw:
    case TransactionType::adminDeduct:
        return {"remove_circle", "#1677FF"};
    case TransactionType::transferOut:
        return {"north_east", "#FA8C16"};
    case TransactionType::transferIn:
        return {"south_west", "#FA8C16"};
    case TransactionType::redPacketSend:
    case TransactionType::redPacketReceive:
        return {"redeem", "#E64340"};
    case TransactionType::refund:
        return {"replay", "#8C8C8C"};
    case TransactionType::rechargeRejected:
        return {"cancel", "#F5222D"};
    case TransactionType::membershipPurchase:
        return {"workspace_premium", "#D4A017"};
    case TransactionType::unknown:
        break;
    }
    return {"help", "#8C8C8C"};
}

// A dash tells a total that has not arrived from a real total of zero.
QString totalText(const std::optional<Money>& total)
{
    return total ? total->text() : QStringLiteral("—");
}

} // namespace

QDateTime ledgerTime(const QDateTime& time)
{
    // A fixed offset of 28800 seconds: 16:30 UTC on 30 April becomes 00:30 on 1 May, and so falls
    // in May.
    return time.toTimeZone(QTimeZone(8 * 3600));
}

// The month is padded to two digits. load() sends this text and compares the answer's month with
// it, so both must keep the same form.
QString ledgerMonthText(QDate month)
{
    return QStringLiteral("%1-%2").arg(month.year()).arg(month.month(), 2, 10, QChar('0'));
}

QString ledgerEntryTime(const QDateTime& time)
{
    return ledgerTime(time).toString("MM/dd HH:mm");
}

TransactionListPageState::TransactionListPageState(QObject* parent)
    : PageState(parent), service_(walletServiceProvider())
{
    const auto today = ledgerTime(Clock::now()).date();
    month_ = QDate(today.year(), today.month(), 1);
}

void TransactionListPageState::start()
{
    load(false);
}

QString TransactionListPageState::monthLabel() const
{
    const auto chinese = QStringLiteral("%1年%2月 ▾").arg(month_.year()).arg(month_.month());
    return pickText(chinese, chinese, QLocale(QLocale::English).toString(month_, "MMM yyyy") + " ▾");
}

QString TransactionListPageState::income() const
{
    return pickText("收入 ¥", "收入 ¥", "Income ¥") + totalText(income_);
}

QString TransactionListPageState::expense() const
{
    return pickText("支出 ¥", "支出 ¥", "Spent ¥") + totalText(expense_);
}

QVariantList TransactionListPageState::rows() const
{
    QVariantList rows;
    for (const auto& item : items_) {
        const auto look = lookOf(item.type);
        rows.append(QVariantMap{{"id", item.id},
                                {"label", transactionTypeLabel(item.type)},
                                {"icon", look.icon},
                                {"colour", look.colour},
                                {"remark", item.remark.value_or(QString())},
                                {"amount", (item.isIncome() ? "+" : "") + item.amount.text()},
                                {"income", item.isIncome()},
                                {"time", ledgerEntryTime(item.createdAt)}});
    }
    return rows;
}

// After a failure scrolling asks for nothing more, or nearing the end would repeat the failing
// request; retry() calls load() directly.
void TransactionListPageState::loadMore()
{
    if (!failed_)
        load(true);
}

Task<> TransactionListPageState::load(bool append)
{
    // Only appending gives way to a running load. A load of page 1 goes ahead and supersedes it.
    if (append && (loading_ || !hasMore_))
        co_return;
    const auto ticket = loads_.next();
    const auto number = append ? page_ + 1 : 1;
    const auto month = ledgerMonthText(month_);
    loading_ = true;
    failed_ = false;
    emit changed();

    const auto response = co_await service_.getMonth(month, number, pageSize);
    // The newer load owns the loading flag now, so this one leaves without touching it.
    if (!loads_.isCurrent(ticket))
        co_return;
    if (response.isSuccess() && response.data && response.data->month == month) {
        // The old entries are dropped only now, so they stay visible while a reload is under way.
        if (!append)
            items_.clear();
        items_.append(response.data->entries);
        page_ = number;
        // With a total of 65, the list goes on after 30 and 60 entries and ends at 65. An empty
        // page ends it too, whatever the total says, as asking further would bring no progress.
        hasMore_ = !response.data->entries.isEmpty() && items_.size() < response.data->total;
        income_ = response.data->income;
        expense_ = response.data->expense;
    } else {
        failed_ = true;
    }
    loading_ = false;
    emit changed();
}

void TransactionListPageState::pickMonth()
{
    choose();
}

Task<> TransactionListPageState::choose()
{
    const auto now = ledgerTime(Clock::now()).date();
    const auto chosen =
        co_await router().show(sheetPage("Jorvex.Wallet/MonthPickerSheet", {{"year", month_.year()},
                                                                            {"month", month_.month()},
                                                                            {"nowYear", now.year()},
                                                                            {"nowMonth", now.month()}}));
    const auto date = QDate::fromString(chosen.toString(), "yyyy-MM");
    // A sheet closed without a choice gives no valid date and leaves the month as it was. A choice
    // such as "2024-05" becomes the first of May.
    if (!date.isValid())
        co_return;
    month_ = date;
    // The old month's rows and totals must not stand under the new label. With the list empty and
    // nothing more to load, retry() also starts from page 1 if this load fails.
    items_.clear();
    income_.reset();
    expense_.reset();
    hasMore_ = false;
    emit changed();
    co_await load(false);
}

} // namespace jorvex
