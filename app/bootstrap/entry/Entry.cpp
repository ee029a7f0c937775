#include "bootstrap/JorvexApp.h"
#include "bootstrap/ProfileInUse.h"
#include "core/services/storage/ProfileHolder.h"
#include "core/utils/Directories.h"

namespace {

/// The claim that the host asks for before it makes the window, kept until the application takes it.
std::unique_ptr<jorvex::ProfileHolder>& claimedProfile()
{
    static std::unique_ptr<jorvex::ProfileHolder> holder;
    return holder;
}

/// Base classes, in this order: the profile is held before anything of it is opened and until the container
/// has closed all of it, and the container is there before the application and outlasts it. A later start
/// takes the profile only once this process has written the last of it.
struct ProfileOwner {
    std::unique_ptr<jorvex::ProfileHolder> profile = std::move(claimedProfile());
};

struct ContainerOwner {
    jorvex::Container container;
};

class RunningApp : private ProfileOwner, private ContainerOwner, public jorvex::JorvexApp {
public:
    explicit RunningApp(const jorvex::channel::Embedding& embedding) : JorvexApp(embedding)
    {
        if (profile)
            followProfileHolder(*profile);
    }
};

} // namespace

extern "C" Q_DECL_EXPORT jorvex::channel::ProfileClaim jorvex_app_claim_profile()
{
    using jorvex::ProfileHolder;
    const auto folder = jorvex::appSupportDirectory();
    auto use = jorvex::ProfileInUse::elsewhere;
    switch (ProfileHolder::claim(folder, claimedProfile())) {
    case ProfileHolder::Claim::held:
        return jorvex::channel::ProfileClaim::held;
    case ProfileHolder::Claim::shownByItsHolder:
        return jorvex::channel::ProfileClaim::shownByItsHolder;
    case ProfileHolder::Claim::notAnswering:
        use = jorvex::ProfileInUse::notAnswering;
        break;
    case ProfileHolder::Claim::heldElsewhere:
        break;
    }
    jorvex::tellThatTheProfileIsInUse(use, folder + "/preferences.ini");
    return jorvex::channel::ProfileClaim::heldElsewhere;
}

extern "C" Q_DECL_EXPORT jorvex::channel::AppModule*
jorvex_app_main(const jorvex::channel::Embedding& embedding)
{
    return new RunningApp(embedding);
}
