#pragma once

#include "core/router/PageState.h"

#include <QImage>

namespace jorvex {

/// The picture that leaves the QR view: a white square of `side` points, the code inside a quiet border of
/// ten, drawn at `ratio` pixels a point with every module on whole pixels where it fits.
QImage qrExportPicture(const QImage& modules, int side, qreal ratio = 3.0);

/// A group's QR code, which another user scans to join, and hands on as a picture: revealed in the file
/// manager, for the desktop has no share sheet, or saved where the user chooses. Arguments: "groupName",
/// "avatarUrl", "memberCount" and "groupCode", the group's invitation value.
class GroupQrViewState : public PageState {
    Q_OBJECT
    Q_CLASSINFO("arguments", "groupName,avatarUrl,memberCount,groupCode")
    QML_ELEMENT
    Q_PROPERTY(QString payload READ payload CONSTANT)
    Q_PROPERTY(bool exporting MEMBER exporting_ NOTIFY changed)

public:
    QString payload() const;

    /// `side` is the exported square's size on screen.
    Q_INVOKABLE void share(int side) { exportCode(true, side); }
    Q_INVOKABLE void download(int side) { exportCode(false, side); }
    Q_INVOKABLE void scan() { router().push("/scan"); }

    Task<> exportCode(bool share, int side);

private:
    bool exporting_ = false;
};

} // namespace jorvex
