// Handing work to the GUI thread, the one thread that may touch GTK, WebKit
// and the shell's state.
#pragma once

#include <functional>

namespace pelmora::platform {

// Runs `task` at once when called on the thread that runs the GUI loop;
// otherwise queues it for that loop and returns. A task queued once the loop
// has ended never runs: it must not run on the caller's thread instead.
void run_on_main(std::function<void()> task);

}  // namespace pelmora::platform
