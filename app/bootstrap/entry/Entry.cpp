#include "bootstrap/JorvexApp.h"

namespace {

/// A base class, so that the container is there before the application and outlasts it.
struct ContainerOwner {
    jorvex::Container container;
};

class RunningApp : private ContainerOwner, public jorvex::JorvexApp {
public:
    using JorvexApp::JorvexApp;
};

} // namespace

extern "C" Q_DECL_EXPORT jorvex::channel::AppModule*
jorvex_app_main(const jorvex::channel::Embedding& embedding)
{
    return new RunningApp(embedding);
}
