// The storage page's walk: a generated tree of 100,000 files in 1,000 folders (named with
// the picture, video and other endings the walk tells apart), measured by the function the
// page runs, classification included, against a plain QDirIterator loop that sums the same
// sizes. Alternating runs, warm file-system cache; medians and their ratio.

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "bench_timing.h"
#include "features/settings/services/storage_walk.h"

using namespace lanmere;
using lanmere::bench::median;
using lanmere::bench::millisecondsOf;

namespace {

constexpr int kFolders = 1000;
constexpr int kFilesPerFolder = 100;
constexpr int kRuns = 7;

bool makeTree(const QString &root)
{
    static const char *const kEndings[] = {".jpg", ".PNG", ".webp", ".mp4", ".mkv", ".txt", ".isar", ""};
    for (int f = 0; f < kFolders; ++f) {
        // Ten folders at the top, the rest nested two deep under them.
        const QString folder = QStringLiteral("%1/d%2/e%3").arg(root).arg(f % 10).arg(f);
        if (!QDir().mkpath(folder))
            return false;
        for (int i = 0; i < kFilesPerFolder; ++i) {
            QFile file(QStringLiteral("%1/f%2%3").arg(folder).arg(i).arg(QLatin1String(kEndings[i % 8])));
            if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(1 + i % 7, 'x')) < 0)
                return false;
        }
    }
    return true;
}

std::int64_t plainLoop(const QString &root)
{
    std::int64_t sum = 0;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        sum += it.fileInfo().size();
    }
    return sum;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("tree"));
    std::printf("making %d files in %d folders...\n", kFolders * kFilesPerFolder, kFolders);
    if (!dir.isValid() || !makeTree(root)) {
        std::fprintf(stderr, "could not make the tree\n");
        return 1;
    }
    StorageRoots roots;
    roots.documentFolders = {root};

    // One untimed pass each warms the file-system cache for both.
    const std::int64_t expected = plainLoop(root);
    const StorageInfo first = calculateStorage(roots);
    if (first.totalSize != expected) {
        std::fprintf(stderr, "the walks disagree: %lld against %lld bytes\n", (long long)first.totalSize,
                     (long long)expected);
        return 1;
    }

    std::vector<double> ours, plain;
    std::int64_t sink = 0;
    for (int run = 0; run < kRuns; ++run) {
        plain.push_back(millisecondsOf([&] { sink += plainLoop(root); }));
        ours.push_back(millisecondsOf([&] { sink += calculateStorage(roots).totalSize; }));
    }
    const double oursMs = median(ours), plainMs = median(plain);
    std::printf("storage walk, %d files: ours %.1f ms (images %lld B, videos %lld B, other %lld B), "
                "plain QDirIterator %.1f ms; ratio %.2fx (target <= 1.30x)  [%lld]\n",
                kFolders * kFilesPerFolder, oursMs, (long long)first.imagesSize, (long long)first.videosSize,
                (long long)first.otherSize, plainMs, oursMs / plainMs, (long long)(sink % 2));
    return 0;
}
