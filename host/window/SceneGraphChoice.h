#pragma once

#include <QDate>
#include <QString>

class QQuickWindow;

namespace jorvex::host {

/// Whether an OpenGL or Direct3D renderer of this name draws on the processor.
bool isSoftwareRasterizer(const QString& renderer);

/// What an earlier start learnt of the OpenGL renderer: its name, and the day it was seen.
struct SeenRenderer {
    QString name;
    QDate seen;

    static SeenRenderer parse(const QByteArray& text);
    QByteArray text() const;
    /// Replaces the file as a whole; false, with the file as it was, when that failed.
    bool save(const QString& file) const;
    /// A rasterizer seen within the last week, so that a graphics card added since is found within a week.
    bool favoursSoftware(QDate today) const;
};

/// Chooses Qt Quick's renderer before the first window. Where the only OpenGL draws on the processor, Qt
/// Quick's own software renderer starts sooner, takes about half the memory and draws a frame in about half
/// the time. Asking OpenGL for its renderer's name takes a context, which costs about as long as the start
/// itself, so the choice rests on the name that the OpenGL scene graph gave on an earlier start, kept in a
/// file. QT_QUICK_BACKEND and QSG_RHI_BACKEND still decide where they are set.
class SceneGraphChoice {
public:
    explicit SceneGraphChoice(QString memoryFile);

    /// Before the first window; tells whether it chose the software renderer.
    bool apply();
    /// Keeps the renderer's name once the window's scene graph is up, if it runs on OpenGL.
    void learnFrom(QQuickWindow& window) const;

    /// In the profile folder when there is one, and else in the user's cache.
    static QString defaultMemoryFile();

private:
    QString file_;
};

} // namespace jorvex::host
