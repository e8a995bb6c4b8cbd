# Precompiled headers: most of a compile here is parsing Qt, QCoro, Boost.JSON and the C++20
# library again for each file. Only outside headers belong here: a change to one of ours
# would rebuild every file of the target.

# What the app library's files (and the host's) include most.
set(LANMERE_PCH_APP_HEADERS
    <algorithm> <array> <chrono> <cstdint> <functional> <memory> <optional> <utility> <vector>
    <QtCore/QObject> <QtCore/QString> <QtCore/QStringList> <QtCore/QList> <QtCore/QByteArray>
    <QtCore/QHash> <QtCore/QSet> <QtCore/QVariant> <QtCore/QVariantMap> <QtCore/QPointer>
    <QtCore/QUrl> <QtCore/QDebug> <QtCore/QCoreApplication> <QtCore/QFile>
    <QtGui/QColor>
    <QtQml/QQmlEngine> <QtQml/qqmlregistration.h>
    <QCoroTask>
    <boost/json.hpp>)

# The tests add QtTest (whose umbrella header they include, and with it all of QtCore), the
# QML component and the model tester.
set(LANMERE_PCH_TEST_HEADERS
    ${LANMERE_PCH_APP_HEADERS}
    <QtTest/QtTest> <QtTest/QSignalSpy> <QtTest/QAbstractItemModelTester>
    <QtQml/QQmlComponent>)

function(lanmere_precompile_app_headers target)
    target_precompile_headers(${target} PRIVATE ${LANMERE_PCH_APP_HEADERS})
endfunction()

function(lanmere_precompile_test_headers target)
    target_precompile_headers(${target} PRIVATE ${LANMERE_PCH_TEST_HEADERS})
endfunction()

# What qmlcachegen's C++ includes: Qt's QML headers and what they need.
set(LANMERE_PCH_QML_CODE_HEADERS
    <cmath> <limits> <type_traits>
    <QtCore/qalgorithms.h> <QtCore/qdatetime.h> <QtCore/qdir.h> <QtCore/qhash.h> <QtCore/qobject.h>
    <QtCore/qrandom.h> <QtCore/qstring.h> <QtCore/qstringlist.h> <QtCore/qurl.h> <QtCore/qvariant.h>
    <QtQml/qjsengine.h> <QtQml/qjsprimitivevalue.h> <QtQml/qjsvalue.h> <QtQml/qqmlcomponent.h>
    <QtQml/qqmlcontext.h> <QtQml/qqmlengine.h> <QtQml/qqmlprivate.h>)
