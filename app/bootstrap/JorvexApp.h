#pragma once

#include "bootstrap/RestingCaret.h"
#include "channel/AppModule.h"
#include "core/async/Clock.h"
#include "core/router/Features.h"

#include <QQuickWindow>

namespace jorvex {

class ProfileHolder;

/// The running application, on the current container: it starts the features, mounts the root view in the
/// host's window, and keeps the router and the window in step with the session.
class JorvexApp : public QObject, public channel::AppModule {
public:
    explicit JorvexApp(const channel::Embedding& embedding);
    ~JorvexApp() override;

    /// A later start on the profile that the holder keeps brings the window to the front.
    void followProfileHolder(ProfileHolder& holder);

    void setSystemDark(bool dark) override;
    void quit() override;

private:
    void followSession();
    void mountRootView();
    void updateTitle();
    Task<> refreshOnResume();

    QQuickWindow& window_;
    RestingCaret caret_{window_};
    QQmlEngine engine_;
    Features features_;
    std::unique_ptr<QQuickItem> rootView_;
    bool accountIsNew_ = false;
    bool heldAtPhone_ = false;
    std::optional<Duration> lastResumeRefreshAt_;
};

} // namespace jorvex
