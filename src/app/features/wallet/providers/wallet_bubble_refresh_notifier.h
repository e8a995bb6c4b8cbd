#pragma once

#include <QObject>

namespace lanmere {

// Tells every live red-packet and transfer card to fetch its status again. One per process,
// made at first use; it holds no data.
class WalletBubbleRefreshNotifier : public QObject
{
    Q_OBJECT
public:
    static WalletBubbleRefreshNotifier &instance();

    void notify() { Q_EMIT refreshRequested(); }

Q_SIGNALS:
    void refreshRequested();

private:
    WalletBubbleRefreshNotifier() = default;
};

} // namespace lanmere
