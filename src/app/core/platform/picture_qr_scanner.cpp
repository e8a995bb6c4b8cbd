#include "core/platform/picture_qr_scanner.h"

#include <QThreadPool>

#include <QCoroFuture>

#include "core/platform/qr_reader_module.h"
#include "core/utils/off_thread.h"

namespace lanmere {

namespace {

// One thread of the scanners' own: pictures are read one at a time, and the global pool stays
// free for the image decoding the screens wait on.
QThreadPool &readerPool()
{
    static QThreadPool *const pool = [] {
        auto *created = new QThreadPool;
        created->setMaxThreadCount(1);
        return created;
    }();
    return *pool;
}

} // namespace

QCoro::Task<bool> PictureQrScanner::start()
{
    co_return false;
}

QCoro::Task<> PictureQrScanner::stop()
{
    co_return;
}

QCoro::Task<bool> PictureQrScanner::toggleTorch()
{
    co_return false;
}

QCoro::Task<std::optional<QStringList>> PictureQrScanner::analyzeImage(QString path)
{
    QFuture<std::optional<QStringList>> reading =
        runOffThread(readerPool(), [path] { return qr_reader_module::readPicture(path); });
    co_return co_await reading;
}

const Provider<QrScannerFactory> qrScannerFactoryProvider{"qrScannerFactory", [](ProviderContainer &) {
    return std::make_shared<QrScannerFactory>([] { return std::make_unique<PictureQrScanner>(); });
}};

} // namespace lanmere
