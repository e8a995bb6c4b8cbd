#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "core/services/api/auth_service.h"
#include "core/theme/nickname_color.h"
#include "core/ui/state_feed.h"
#include "core/ui/view_model.h"

namespace lanmere {

class ApiClient;
class AppSnackBar;

// The profile background and name colour others see, over a live preview of the profile
// header. The choice is taken from the session once, when the page opens; nothing is sent
// until "保存", which stores it on the server, reloads the user and closes the page.
class PersonalizationViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant texts READ texts NOTIFY changed)
    // Each background's two colours, and each name's one colour or two for a gradient.
    Q_PROPERTY(QVariantList backgrounds READ backgrounds CONSTANT)
    Q_PROPERTY(QVariantList names READ names CONSTANT)
    Q_PROPERTY(int selectedBackground READ selectedBackground NOTIFY selectionChanged)
    Q_PROPERTY(int selectedName READ selectedName NOTIFY selectionChanged)
    Q_PROPERTY(QList<QColor> backgroundColors READ backgroundColors NOTIFY selectionChanged)
    Q_PROPERTY(QList<QColor> nameColors READ nameColors NOTIFY selectionChanged)
    // The signed-in user as the preview shows them, following the session.
    Q_PROPERTY(QString displayName READ displayName NOTIFY changed)
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
public:
    explicit PersonalizationViewModel(QObject *parent = nullptr);

    QVariant texts() const;
    QVariantList backgrounds() const;
    QVariantList names() const;
    int selectedBackground() const { return m_choice.background; }
    int selectedName() const { return m_choice.name; }
    QList<QColor> backgroundColors() const;
    QList<QColor> nameColors() const;
    QString displayName() const;
    QString avatarUrl() const;
    bool saving() const { return m_saving; }

    // A swatch's tap; an index outside its table changes nothing.
    Q_INVOKABLE void selectBackground(int index);
    Q_INVOKABLE void selectName(int index);
    // Sends both choices; a press while a save is under way does nothing.
    Q_INVOKABLE void save();

Q_SIGNALS:
    void changed();
    void selectionChanged();
    void savingChanged();

protected:
    void attach(ProviderContainer &container) override;

private:
    void setSaving(bool saving);

    StateFeed<AuthService> m_session;
    std::shared_ptr<ApiClient> m_client;
    std::shared_ptr<AppSnackBar> m_bars;
    nickname_color::Choice m_choice;
    bool m_saving = false;
};

} // namespace lanmere
