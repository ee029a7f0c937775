#include "GstMediaParts.h"

namespace jorvex::rtc::gstmedia {

GstElement* make(const char* factory, const char* name)
{
    auto* element = gst_element_factory_make(factory, name);
    if (!element)
        throw std::runtime_error(std::string("GStreamer lacks the element ") + factory);
    return element;
}

GstElement* parse(const QString& description)
{
    GError* error = nullptr;
    auto* bin = gst_parse_bin_from_description(description.toUtf8().constData(), TRUE, &error);
    if (!bin) {
        const std::string reason = error ? error->message : "unknown";
        g_clear_error(&error);
        throw std::runtime_error("cannot build " + description.toStdString() + ": " + reason);
    }
    return bin;
}

ExposedPad exposeRequestPad(GstElement* owner, const char* name)
{
    auto* pad = gst_element_request_pad_simple(owner, name);
    auto* bin = GST_ELEMENT(GST_OBJECT_PARENT(owner));
    // The ghost runs before it is joined to the pad: a stream that already flows through the owner, such as
    // an open microphone's into a peer made on a rejoin, would otherwise hand its first events to a pad that
    // is not yet active, and the refusal would stop the device for good.
    auto* ghost = gst_ghost_pad_new_no_target(nullptr, GST_PAD_DIRECTION(pad));
    gst_pad_set_active(ghost, TRUE);
    gst_element_add_pad(bin, ghost);
    gst_ghost_pad_set_target(GST_GHOST_PAD(ghost), pad);
    return {owner, pad, ghost};
}
void releaseExposed(const ExposedPad& exposed)
{
    auto* bin = GST_ELEMENT(GST_OBJECT_PARENT(exposed.owner));
    gst_ghost_pad_set_target(GST_GHOST_PAD(exposed.ghost), nullptr);
    gst_element_remove_pad(bin, exposed.ghost);
    gst_element_release_request_pad(exposed.owner, exposed.pad);
    gst_object_unref(exposed.pad);
}
QString promiseError(GstPromise* promise)
{
    const auto* reply = gst_promise_get_reply(promise);
    if (!reply || !gst_structure_has_field(reply, "error"))
        return {};
    GError* error = nullptr;
    gst_structure_get(reply, "error", G_TYPE_ERROR, &error, nullptr);
    QString text = QString::fromUtf8(error ? error->message : "unknown");
    g_clear_error(&error);
    return text;
}

QString escaped(QString text)
{
    return '"' + text.replace('\\', "\\\\").replace('"', "\\\"") + '"';
}

} // namespace jorvex::rtc::gstmedia
