#include "host/window/SceneGraphChoice.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSaveFile>
#include <QStandardPaths>

namespace jorvex::host {

bool isSoftwareRasterizer(const QString& renderer)
{
    // Mesa's rasterizers, and Windows' own (WARP) behind Direct3D.
    static const QStringList names{"llvmpipe", "softpipe", "swrast", "Microsoft Basic Render Driver", "WARP"};
    return std::ranges::any_of(names, [&](const QString& name) {
        return renderer.contains(name, name == "WARP" ? Qt::CaseSensitive : Qt::CaseInsensitive);
    });
}

SeenRenderer SeenRenderer::parse(const QByteArray& text)
{
    const auto lines = QString::fromUtf8(text).split('\n');
    return {lines.value(0).trimmed(), QDate::fromString(lines.value(1).trimmed(), Qt::ISODate)};
}

QByteArray SeenRenderer::text() const
{
    return (name + '\n' + seen.toString(Qt::ISODate) + '\n').toUtf8();
}

bool SeenRenderer::save(const QString& file) const
{
    // Unbuffered, so that a disk with no room fails the write: a save file that holds a write back and then
    // finds no room still gives the file its name, empty.
    const auto bytes = text();
    QSaveFile memory(file);
    if (!memory.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (memory.write(bytes) != bytes.size())
        memory.cancelWriting();
    return memory.commit();
}

bool SeenRenderer::favoursSoftware(QDate today) const
{
    return isSoftwareRasterizer(name) && seen.isValid() && seen <= today && seen.daysTo(today) < 7;
}

SceneGraphChoice::SceneGraphChoice(QString memoryFile) : file_(std::move(memoryFile)) {}

bool SceneGraphChoice::apply()
{
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QSG_RHI_BACKEND"))
        return false;
    QFile memory(file_);
    if (!memory.open(QIODevice::ReadOnly) ||
        !SeenRenderer::parse(memory.read(4096)).favoursSoftware(QDate::currentDate()))
        return false;
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    return true;
}

void SceneGraphChoice::learnFrom(QQuickWindow& window) const
{
    // On the thread that renders, with the scene graph's context current.
    QObject::connect(
        &window, &QQuickWindow::sceneGraphInitialized, &window,
        [file = file_] {
            auto* context = QOpenGLContext::currentContext();
            if (!context)
                return;
            const auto* name = reinterpret_cast<const char*>(context->functions()->glGetString(GL_RENDERER));
            if (!name)
                return;
            const SeenRenderer seen{QString::fromUtf8(name), QDate::currentDate()};
            // The application module has made its cache folder by now; without one, nothing is kept.
            seen.save(file);
        },
        Qt::DirectConnection);
}

QString SceneGraphChoice::defaultMemoryFile()
{
    // The application module's cache folder.
    const auto profile = qEnvironmentVariable("JORVEX_PROFILE_DIR");
    const auto folder =
        profile.isEmpty()
            ? QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/com.jvx.jorvex"
            : QDir(profile).absoluteFilePath("cache");
    return folder + "/renderer";
}

} // namespace jorvex::host
