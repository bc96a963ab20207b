/*
 * Builds the shared state at start-up, closes the sign-in listener when that state goes away, and
 * holds quitting back for submissions. setup_core opens the store, clears leftovers while it still
 * holds the connection itself, then moves the connection into a CoreState on the heap. The runtime
 * pointer and the sign-in callback are set last because both refer to that finished object.
 */
#include "app/core_state.hpp"

#include "auth/sign_in.hpp"
#include "db/open_store.hpp"
#include "import/stored_copy_cleanup.hpp"
#include "service/reservation_owner.hpp"

namespace pelmora {

CoreState::~CoreState() { auth::close_sign_in_listener(auth); }

bool wait_for_submissions_before_quit(CoreState& core) {
    return core.analysis_submissions.wait_until_none(kQuitWaitForSubmissions);
}

Expected<std::unique_ptr<CoreState>> setup_core(AppHandle app) {
    // Comes first because the clean-up of copies below reads through this connection; on failure
    // nothing has been cleared or built.
    auto connection = open_store(app.data_dir);
    if (!connection) return connection.error();
    import::clear_unowned_copies(connection->get(), app.data_dir / "manuscripts");
    service::clear_stale_owner_files(app.data_dir);
    // The initialisers follow the order of the members in CoreState. The connection is moved from
    // here on, so steps that need the local one belong above this line.
    std::unique_ptr<CoreState> core(new CoreState{DbState{Poisonable<Connection>(std::move(*connection))},
                                                  auth::AuthStateWrapper{}, std::move(app), {}, {}, make_runtime()});
    core->app.runtime = core->runtime.get();
    // A "pelmora://callback" URL completes the sign-in in progress.
    core->app.complete_sign_in_callback = [state = core.get()](const std::string& url) {
        // Holds a plain pointer to the CoreState, which stays valid when the unique_ptr is moved
        // to the caller. Copies of the app handle carry it too, so none may call it once the
        // CoreState is destroyed.
        return auth::handle_callback(state->app, state->auth, url);
    };
    return core;
}

}  // namespace pelmora
