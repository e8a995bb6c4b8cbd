#pragma once

// Turns SIGTERM and SIGINT into an orderly QCoreApplication::quit(), so a session
// manager or a terminal ends the client the same way closing its window does.
void quitOnTerminationSignals();
