// A call's media on GStreamer: one pipeline holds the devices and the encoders, and each WebRTC peer, the one
// for the own streams and one for each remote participant, has a pipeline of its own. GStreamer calls back on
// threads of its own; everything that reaches the caller is handed to the thread that opened the devices
// first.

#include "GstMediaParts.h"

namespace {

bool startGStreamer()
{
    static const bool ready = [] {
        GError* error = nullptr;
        const bool started = gst_init_check(nullptr, nullptr, &error);
        if (!started)
            qWarning().noquote() << "[Rtc] GStreamer cannot start:" << (error ? error->message : "");
        g_clear_error(&error);
        return started;
    }();
    return ready;
}

} // namespace

bool jorvex_start_media()
{
    return startGStreamer();
}

void jorvex_prepare_media_identity()
{
    // Every peer connection's DTLS takes the process's one generated certificate, made when the first one
    // is built and dropped with the last, and making its RSA key takes a few hundred milliseconds. One
    // element that lives as long as the process keeps that certificate, so that only the first call of
    // the process waits for it, and that call does not wait if this ran while it was being set up.
    static GstElement* const keeper = [] {
        auto* element = startGStreamer() ? gst_element_factory_make("dtlsdec", nullptr) : nullptr;
        if (element)
            gst_object_ref_sink(element);
        return element;
    }();
    Q_UNUSED(keeper);
}

void jorvex_open_media(const jorvex::rtc::MediaSources& sources,
                       const jorvex::rtc::MediaDevices::Events& events,
                       std::unique_ptr<jorvex::rtc::MediaDevices>& devices)
{
    if (!startGStreamer())
        return;
    try {
        devices = std::make_unique<jorvex::rtc::gstmedia::GstDevices>(sources, events);
    } catch (const std::exception& error) {
        qWarning().noquote() << "[Rtc] Media cannot start:" << error.what();
    }
}
