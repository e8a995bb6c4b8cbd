#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace lanmere {

class ProviderContainer;

// Base of every screen's view model. QML creates a view model as a plain element
// (`SplashViewModel { id: model }`); in classBegin() it finds the provider container of the
// engine that created it and hands it to attach(), where the subclass watches its providers.
// Created by an engine without a container, it reports a QML warning and stays inert.
// C++ (a unit test, another view model) gives the container through setContainer() instead.
//
//     class SplashViewModel : public lanmere::ViewModel   // qualified: Qt 6.4's type registrar
//     {                                                    // links the QML base only this way
//         Q_OBJECT
//         QML_ELEMENT
//         ...
//     protected:
//         void attach(ProviderContainer &container) override; // follow providers (StateFeed)
//     };
class ViewModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ANONYMOUS
public:
    explicit ViewModel(QObject *parent = nullptr);
    ~ViewModel() override;

    void classBegin() final;
    void componentComplete() override {}

    // Attaches once; a second container is refused.
    void setContainer(ProviderContainer &container);
    // Null until attached (and for good without a container).
    ProviderContainer *container() const { return m_container; }

protected:
    // Called once, with the container the view model now works against.
    virtual void attach(ProviderContainer &container) = 0;

private:
    ProviderContainer *m_container = nullptr;
};

} // namespace lanmere
