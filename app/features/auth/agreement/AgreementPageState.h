#pragma once

#include "core/network/ApiClient.h"
#include "core/router/PageState.h"

namespace jorvex {

/// The user agreement or the privacy policy, fetched each time it opens. Argument: "type".
class AgreementPageState : public PageState {
    Q_OBJECT
    Q_CLASSINFO("arguments", "type")
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString content MEMBER content_ NOTIFY changed)
    Q_PROPERTY(bool loading MEMBER loading_ NOTIFY changed)
    Q_PROPERTY(QString error MEMBER error_ NOTIFY changed)

public:
    enum AgreementType { UserAgreement, PrivacyPolicy };
    Q_ENUM(AgreementType)

    QString title() const;
    Q_INVOKABLE void retry() { loadAgreement(); }

private:
    void start() override { loadAgreement(); }
    Task<> loadAgreement();
    bool isPrivacyPolicy() const { return argument<int>("type") == PrivacyPolicy; }

    ApiClient& api_ = apiClientProvider();
    bool loading_ = true;
    QString title_;
    QString content_;
    QString error_;
};

} // namespace jorvex
