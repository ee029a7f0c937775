#pragma once

#include "core/router/PageState.h"
#include "domain/chat/summaries/BulletinController.h"

namespace jorvex {

/// The banner's text, which is empty while there is none, and its link.
class BulletinBannerState : public PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(bool hasLink READ hasLink NOTIFY changed)

public:
    QString text() const { return bulletins_.inbox().bannerText; }
    bool hasLink() const { return !bulletins_.inbox().bannerLink.isEmpty(); }

    /// Follows the link or, without one, shows the whole text.
    Q_INVOKABLE void open();

private:
    void start() override { connect(&bulletins_, &BulletinController::changed, this, &PageState::changed); }

    const BulletinController& bulletins_ = bulletinProvider();
};

} // namespace jorvex
