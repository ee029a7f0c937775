#include "host/jobs/Exports.h"

#include <QLibrary>
#include <QPainter>
#include <QRegularExpression>

#include <tesseract/baseapi.h>

#include <memory>

namespace jorvex::host {
namespace {

/// Tesseract leaves out the languages that are not installed.
constexpr char languages[] = "chi_sim+chi_tra+eng";
/// The models expect print, whose letters are about twice as large as a screen's.
constexpr int enlargement = 2;
constexpr qint64 maxEnlargedPixels = 16'000'000;
constexpr int screenDpi = 96;

/// Tesseract's OpenMP threads wait for each other by spinning, which on a busy machine takes many times
/// as long as doing the work alone.
void keepToThisThread()
{
    if (const auto setLevels = QLibrary::resolve("gomp", 1, "omp_set_max_active_levels"))
        reinterpret_cast<void (*)(int)>(setLevels)(0);
}

QImage greyOnWhite(const QImage& picture, int scale)
{
    QImage page(picture.size() * scale, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(page.rect(), picture);
    painter.end();
    return page.convertToFormat(QImage::Format_Grayscale8);
}

/// Tesseract takes Chinese characters for words, and sets spaces between them.
QByteArray tidied(QString text)
{
    static const QRegularExpression gapInChinese(
        R"((?<=[\p{Han}\x{3000}-\x{303F}\x{FF00}-\x{FFEF}]) +(?=[\p{Han}\x{3000}-\x{303F}\x{FF00}-\x{FFEF}]))");
    return text.remove(gapInChinese).trimmed().toUtf8();
}

} // namespace
} // namespace jorvex::host

void jorvex_recognize_text(const QImage& picture, QByteArray& text)
{
    using namespace jorvex::host;

    keepToThisThread();
    tesseract::TessBaseAPI engine;
    if (engine.Init(nullptr, languages, tesseract::OEM_LSTM_ONLY) != 0)
        return;

    const auto enlarged = picture.size() * enlargement;
    const int scale = qint64(enlarged.width()) * enlarged.height() <= maxEnlargedPixels ? enlargement : 1;
    const auto page = greyOnWhite(picture, scale);
    if (page.isNull())
        return;
    // Layout analysis would drop the short, scattered lines that screenshots consist of.
    engine.SetPageSegMode(tesseract::PSM_SINGLE_BLOCK);
    engine.SetImage(page.constBits(), page.width(), page.height(), 1, static_cast<int>(page.bytesPerLine()));
    engine.SetSourceResolution(screenDpi * scale);
    if (const std::unique_ptr<char[]> recognized{engine.GetUTF8Text()})
        text = tidied(QString::fromUtf8(recognized.get()));
}
