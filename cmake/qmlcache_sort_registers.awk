# Puts the declarations of registers that open each function qmlcachegen compiles in one fixed
# order. Qt 6.4's qmlcachegen writes them in the order of a pointer-keyed hash, which changes
# with the heap's layout: two runs (two clones) gave different sources for the same QML, and
# each was a ccache miss. They are declarations without initialisers, so their order is free.
function flush(   i, j, t) {
    for (i = 2; i <= n; i++) {
        t = block[i]
        for (j = i - 1; j >= 1 && block[j] > t; j--) block[j + 1] = block[j]
        block[j + 1] = t
    }
    for (i = 1; i <= n; i++) print block[i]
    n = 0
}
collecting && /^[A-Za-z_][A-Za-z0-9_:<>, ]*[ *]r[0-9]+_[0-9]+;$/ && !/^return / { block[++n] = $0; next }
{ if (n) flush(); collecting = ($0 == "Q_UNUSED(argumentsPtr)"); print }
END { if (n) flush() }
