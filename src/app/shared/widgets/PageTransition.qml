import QtQuick

// How one page kind enters and leaves the root stack: the page that comes in (enter) and
// the page it covers (exit), going forward (push) and back (pop).
QtObject {
    property Transition pushEnter
    property Transition pushExit
    property Transition popEnter
    property Transition popExit
}
