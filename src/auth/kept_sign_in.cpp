/*
 * Keeps a sign-out in force across restarts by a marker file whose mere existence counts; its text
 * is never read back here. Signing out writes the marker, empties both stores and then deletes it.
 * Settling runs the same removal and deletion, but only when it finds a marker.
 */
#include "auth/kept_sign_in.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string_view>
#include <system_error>

#include "common/file_descriptor.hpp"
#include "common/file_system_error.hpp"

namespace pelmora::auth {
namespace {

constexpr std::string_view kRecordText =
    "Signed out: Pelmora removes the sign-in kept in the system keyring before it uses the keyring again.\n";

Expected<void> write_record(const std::filesystem::path& path) {
    // O_TRUNC lets a repeated sign-out overwrite a leftover record, and 0600 limits a newly
    // created one to its owner.
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (!fd.is_open()) return file_system_error(errno, path);
    if (::write(fd.get(), kRecordText.data(), kRecordText.size()) != static_cast<ssize_t>(kRecordText.size()) ||
        ::fsync(fd.get()) != 0) {
        return file_system_error(errno, path);
    }
    return {};
}

bool has_record(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

void drop_record(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::remove(path, error);
}

}  // namespace

std::filesystem::path signed_out_record(const AppHandle& app) { return app.data_dir / kSignedOutRecordName; }

Expected<void> remove_kept_sign_in(const AppHandle& app) {
    // The order decides what a refusal leaves: an error from secrets returns before stored_session
    // is asked. A store with no remove function is passed over as if already empty.
    for (const SecretStore* store : {&app.secrets, &app.stored_session}) {
        if (!store->remove) continue;
        auto removed = store->remove();
        if (!removed) return removed.error();
    }
    return {};
}

Expected<void> forget_kept_sign_in(const AppHandle& app) {
    const auto record = signed_out_record(app);
    // Without the record the sign-out still goes on: the store may well
    // give up both items, and only its refusal would need the record.
    if (auto written = write_record(record); !written) {
        std::fprintf(stderr, "Could not record the sign-out: %s\n", written.error().message.c_str());
    }
    auto removed = remove_kept_sign_in(app);
    if (!removed) return removed.error();
    // Reached only after both removals succeeded. A failed deletion goes unreported, and the next
    // settling then simply repeats the removal.
    drop_record(record);
    return {};
}

Expected<void> settle_recorded_sign_out(const AppHandle& app) {
    const auto record = signed_out_record(app);
    if (!has_record(record)) return {};
    auto removed = remove_kept_sign_in(app);
    if (!removed) return removed.error();
    drop_record(record);
    return {};
}

}  // namespace pelmora::auth
