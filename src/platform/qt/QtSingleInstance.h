#pragma once
// One copy per program folder: a lock file in the folder says a copy runs, and
// a local socket named after the folder carries the second copy's request to
// the first to come to the front. Copies on different folders run side by side.

#include "platform/SingleInstance.h"

#include <QLocalServer>
#include <QLockFile>
#include <QObject>

#include <memory>
#include <string>

namespace pelnor {

class QtSingleInstance : public QObject, public SingleInstance {
    Q_OBJECT

public:
    // window: what comes to the front when another copy asks.
    QtSingleInstance(const std::string& programFolder, FrontWindow& window, QObject* parent = nullptr);
    ~QtSingleInstance() override;

    // Takes the folder's lock; when that fails another copy runs there. The
    // copy holding the lock listens for requests to come to the front.
    bool AnotherCopyRunning() override;
    void BringOtherCopyToFront() override;

    // The local socket name for a folder: the same folder always gives the same name.
    static QString ServerName(const std::string& programFolder);
    static constexpr const char* LockFileName = "pelnor.lock";

private:
    void Listen();
    void OnRequest();

    std::string folder_;
    QLockFile lock_;
    std::unique_ptr<QLocalServer> server_;
    FrontWindow& window_;
};

} // namespace pelnor
