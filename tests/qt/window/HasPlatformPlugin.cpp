// Whether Qt has a platform plugin of a name on its plugin path, for the tests that need one.
//
//   qt_platform_plugin <name>
//
// Prints the plugin's file and exits 0 when it has one, exits 1 when it has none.
#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <name>\n", argv[0]);
    return 2;
  }
  const QString name = QString::fromLocal8Bit(argv[1]);
  for (const QString& path : QCoreApplication::libraryPaths()) {
    const QDir dir(path + QStringLiteral("/platforms"));
    const QStringList found =
        dir.entryList({QStringLiteral("libq") + name + QStringLiteral("*.so")}, QDir::Files);
    if (!found.isEmpty()) {
      std::printf("platform plugin %s\n", qPrintable(dir.filePath(found.front())));
      return 0;
    }
  }
  return 1;
}
