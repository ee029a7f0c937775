/*
 * Drives the membership page from loading the offers to paying for one out of the wallet. load()
 * fetches the bundle, picks a plan and has showOffers() build the rows; the text getters then read
 * the bundle, the selection and the wallet afresh after each changed signal. runBuy() walks
 * through the wallet's state, the PIN and pending debits before it pays, then loads the bundle
 * again. busy_ holds off a second purchase and changes of plan or agreement meanwhile, and
 * requestId_ ties attempts at a purchase together until one succeeds.
 */
#include "features/settings/membership/MembershipPageState.h"

#include "core/i18n/AppLanguage.h"
#include "core/i18n/AppLocalizations.h"
#include "core/i18n/LanguageNotifier.h"
#include "core/router/AppSnackBar.h"
#include "core/router/Router.h"
#include "core/utils/PublicIdentity.h"
#include "core/utils/Text.h"
#include "features/settings/membership/MembershipOffers.h"

#include <QDesktopServices>
#include <QUrl>
#include <QUuid>

namespace jorvex {
namespace {

QString newRequestId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace

void MembershipPageState::start()
{
    // The id exists before a purchase can start, and the signals are connected before load() sets
    // the wallet and the bundle going.
    requestId_ = newRequestId();
    connect(&wallet_, &WalletNotifier::changed, this, &PageState::changed);
    connect(&auth_, &AuthService::stateChanged, this, &PageState::changed);
    // The rows' texts are made here, so they follow the language by being made again.
    connect(&languageProvider(), &LanguageNotifier::changed, this, &MembershipPageState::showOffers);
    load(true);
}

Task<> MembershipPageState::load(bool refreshWallet)
{
    // Not awaited, so the wallet loads beside the bundle and the page hears of it through the
    // signal connected in start().
    if (refreshWallet)
        wallet_.loadWallet(true);
    const auto response = co_await membership_.getBundle();
    loading_ = false;
    if (!response.isSuccess() || !response.data) {
        // A bundle from an earlier load stays in place, with its rows and selection; the error is
        // set beside it.
        error_ = pickText("会员加载失败，请重试", "會員載入失敗，請重試", "Could not load membership");
        co_return emit changed();
    }
    bundle_ = *response.data;
    const auto& plans = bundle_->plans;
    // An active membership without a plan id looks for -1 and so normally finds no plan, like one
    // whose plan is not listed.
    const auto current =
        isActive() ? std::ranges::find(plans, bundle_->membership->planId.value_or(-1), &MembershipPlan::id)
                   : plans.end();
    // The member's own plan comes first, then the first one offered, and nothing when the list is
    // empty. A choice the user made before a reload is not kept.
    selected_ = current != plans.end() ? std::optional(current->id)
                : plans.isEmpty()      ? std::nullopt
                                       : std::optional(plans.first().id);
    showOffers();
    // The new bundle may carry other prices or another agreement, so consent given to the former
    // one does not carry over.
    agreed_ = false;
    error_.clear();
    emit changed();
}

void MembershipPageState::showOffers()
{
    QList<MembershipOfferRow> rows;
    // The language may change before the first bundle arrives; the list is then simply empty, and
    // the loop that reads *bundle_ does not run.
    const auto plans = bundle_ ? bundle_->plans : QList<MembershipPlan>();
    for (int position = 0; position < plans.size(); ++position) {
        const auto& plan = plans[position];
        rows.append({QString::number(plan.id), plan.id, membershipPlanTitle(plan, plans),
                     membershipColorIndex(plan, position), membershipBenefits(plan, *bundle_),
                     yuanText(plan.price),
                     QString::number(plan.durationDays) + ' ' + pickText("天", "天", "days")});
    }
    rows_.assign(rows);
}

bool MembershipPageState::isActive() const
{
    return bundle_ && bundle_->membership && bundle_->membership->active;
}

// The pointer leads into bundle_->plans, so it holds only until the bundle is replaced, and it is
// null without a bundle, a selection or a matching plan.
const MembershipPlan* MembershipPageState::selectedPlan() const
{
    if (!bundle_ || !selected_)
        return nullptr;
    const auto found = std::ranges::find(bundle_->plans, *selected_, &MembershipPlan::id);
    return found == bundle_->plans.end() ? nullptr : &*found;
}

void MembershipPageState::setAgreed(bool agreed)
{
    // busy_ is tested first, so that during a purchase the exchange does not run and agreed_ keeps
    // its value.
    if (busy_ || std::exchange(agreed_, agreed) == agreed)
        return;
    emit changed();
}

void MembershipPageState::select(qint64 planId)
{
    if (busy_ || selected_ == planId)
        return;
    selected_ = planId;
    // Consent belongs to the plan it was given for, so another plan asks for it again.
    agreed_ = false;
    emit changed();
}

QString MembershipPageState::name() const
{
    const auto user = auth_.user().value_or(User());
    return firstNonBlank({publicIdentityValue(user.nickname), publicIdentityValue(user.username)});
}

QString MembershipPageState::statusLine() const
{
    if (!isActive())
        return pickText("尚未开通会员", "尚未開通會員", "Not a member");
    const auto& membership = *bundle_->membership;
    auto line = firstNonBlank({membership.planName, pickText("已开通会员", "已開通會員", "Active member")});
    // The date is taken in local time, so the day is the user's own; without a valid expiry the
    // line ends after the name.
    if (membership.expireAt.isValid())
        line += " · " + pickText("有效期至", "有效期至", "Valid until") + ' ' +
                membership.expireAt.toLocalTime().toString("yyyy-MM-dd");
    return line;
}

QString MembershipPageState::description() const
{
    const auto* plan = selectedPlan();
    return plan ? plan->description : QString();
}

QString MembershipPageState::balanceLine() const
{
    const auto& state = wallet_.state();
    // An error hides the amount even if a wallet is still held, so an outdated balance is not
    // shown as the current one.
    const auto balance =
        !state.error && state.wallet ? yuanText(state.balance().toDouble()) : QStringLiteral("—");
    return pickText("余额", "餘額", "Balance") + ' ' + balance;
}

QString MembershipPageState::checkout() const
{
    const auto* plan = selectedPlan();
    if (!plan)
        return {};
    // A membership without a plan id differs from every plan here, so it too gives "switch". As
    // runBuy() goes on only with "checkout", an active member can renew the current plan but not
    // buy another.
    if (isActive() && bundle_->membership->planId != plan->id)
        return "switch";
    return bundle_->canPurchase && isAcceptableAgreement(bundle_->agreementUrl) ? "checkout" : "tip";
}

QString MembershipPageState::checkoutLabel() const
{
    const auto* plan = selectedPlan();
    const auto verb = isActive() ? pickText("立即续费", "立即續費", "Renew")
                                 : pickText("立即开通", "立即開通", "Subscribe");
    return plan ? verb + "  " + yuanText(plan->price) : verb;
}

QString MembershipPageState::tip() const
{
    return bundle_ ? firstNonBlank({bundle_->purchaseTip, pickText("会员购买暂未开放", "會員購買暫未開放",
                                                                   "Purchases unavailable")})
                   : QString();
}

bool MembershipPageState::isPlanUnlisted() const
{
    // isActive() has to come first: it guarantees the bundle and the membership that the
    // comparison reads.
    return isActive() && std::ranges::none_of(bundle_->plans, [&](const MembershipPlan& plan) {
               return bundle_->membership->planId == plan.id;
           });
}

QStringList MembershipPageState::currentBenefits() const
{
    return isPlanUnlisted() ? bundle_->membership->features : QStringList();
}

QStringList MembershipPageState::sharedLimits() const
{
    if (!bundle_ || !(isPlanUnlisted() || bundle_->plans.isEmpty()))
        return {};
    QStringList cells;
    // Labels and amounts alternate in one flat list, such as "Pinned chats", "100", "Groups
    // owned", "Unlimited", so its length is always even.
    for (const auto& [label, amount] : sharedLimitLines(*bundle_))
        cells << label << amount;
    return cells;
}

void MembershipPageState::openAgreement() const
{
    const auto address = bundle_ ? bundle_->agreementUrl : QString();
    if (!isAcceptableAgreement(address) || !QDesktopServices::openUrl(QUrl(address)))
        say(pickText("无法打开协议", "無法開啟協議", "Cannot open agreement"));
}

bool MembershipPageState::refusesForPendingDebit(qint64 walletId) const
{
    const auto pending = wallet_.pendingDebits(walletId);
    // With nothing pending this holds as well. A debit pending under this page's own requestId_
    // does not block a further attempt with that id; one under another id does.
    if (std::ranges::all_of(pending, [&](const QString& id) { return id == requestId_; }))
        return false;
    AppSnackBar::show(
        {.text = pickText("有待核实扣款，请先到我的钱包查单", "有待核實扣款，請先到我的錢包查單",
                          "Check the pending payment in My wallet first."),
         .actionLabel = localized("my_wallet"),
         .actionOwner = &appRouterProvider(),
         .action = [] { appRouterProvider().push("/wallet"); }});
    return true;
}

void MembershipPageState::say(const QString& text) const
{
    AppSnackBar::plain(text);
}

Task<> MembershipPageState::runBuy()
{
    const auto* chosen = selectedPlan();
    if (busy_ || !agreed_ || !chosen || checkout() != "checkout")
        co_return;
    // Copied because a load() during one of the waits below would replace the bundle and leave the
    // pointer dangling. The plan and agreement sent are thus the ones the user saw when starting.
    const auto plan = *chosen;
    const auto agreement = bundle_->agreementUrl;
    busy_ = true;
    emit changed();
    // Each way out from here on must run this, or the page would stay busy and refuse a new
    // selection, consent or purchase.
    const auto done = [this] {
        busy_ = false;
        emit changed();
    };

    // Awaited this time, since the lock, the PIN and the wallet's id are checked on what it
    // brings.
    co_await wallet_.loadWallet(true);
    const auto wallet = wallet_.state().wallet;
    if (wallet_.state().error || !wallet || wallet->id <= 0) {
        say(pickText("钱包不可用，请重试", "錢包不可用，請重試", "Wallet unavailable"));
        co_return done();
    }
    if (wallet->isLocked) {
        say(localized("wallet_locked"));
        co_return done();
    }
    if (!wallet->hasPayPassword) {
        say(bundle_->pinSetupEnabled
                ? pickText("请先到我的钱包设置支付密码", "請先到我的錢包設定支付密碼",
                           "Set a payment PIN in My wallet first")
                : pickText("尚未设置支付密码，当前暂不允许设置，请联系管理员",
                           "尚未設定支付密碼，目前暫不允許設定，請聯絡管理員",
                           "You need a payment PIN. PIN setup is paused. Contact support."));
        co_return done();
    }
    // The wallet's own PIN dialog, opened by its view's name.
    const auto pin = (co_await router().show(dialogPage(
                          "Jorvex.Wallet/PayPasswordDialog",
                          {{"title", plan.name},
                           {"amount", yuanText(plan.price)},
                           {"description", pickText("钱包余额支付", "錢包餘額支付", "Pay from wallet")}})))
                         .toString();
    // An answer of any other length, such as the empty text of a dismissed dialog, ends the
    // purchase without a message. The wallet is compared again because it may have changed while
    // the dialog was open.
    if (pin.size() != 6 || !wallet_.state().wallet || wallet_.state().wallet->id != wallet->id)
        co_return done();
    // Asked after the dialog, so that a debit which became pending while it was open counts too.
    if (refusesForPendingDebit(wallet->id))
        co_return done();

    // The wallet keeps the debit's receipt: an answer that leaves the outcome open says "not confirmed", and
    // no other purchase starts until the user has checked it.
    const bool bought = co_await wallet_.purchaseMembership(plan, pin, requestId_, agreement);
    if (bought) {
        // Only a success brings a new id; after a failure the next attempt carries the same one.
        requestId_ = newRequestId();
        agreed_ = false;
        say(pickText("会员已生效", "會員已生效", "Membership active"));
        // The user and the bundle are fetched before done(), so the page stays busy until both
        // requests have ended.
        co_await auth_.getCurrentUser();
        co_await load(false);
        co_return done();
    }
    say(wallet_.state().error.value_or(pickText("请先核对钱包明细，避免重复支付",
                                                "請先核對錢包明細，避免重複支付",
                                                "Check wallet history before retrying.")));
    // The bundle is read again in case the membership changed after all. A load that succeeds also
    // withdraws the consent, so another attempt needs it anew.
    co_await load(false);
    done();
}

} // namespace jorvex
