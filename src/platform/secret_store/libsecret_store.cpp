#include "platform/secret_store/libsecret_store.hpp"

#include <libsecret/secret.h>

#include <memory>

namespace pelmora::platform {
namespace {

// Items are looked up by these two attributes alone, whatever schema name
// another tool stored them under.
const SecretSchema* refresh_token_schema() {
    static const SecretSchema schema = {
        "com.pelmora.desktop.Secret",
        SECRET_SCHEMA_DONT_MATCH_NAME,
        {
            {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &schema;
}

struct ErrorDeleter {
    void operator()(GError* error) const { g_error_free(error); }
};
struct ValueDeleter {
    void operator()(SecretValue* value) const { secret_value_unref(value); }
};
struct ItemsDeleter {
    void operator()(GList* items) const { g_list_free_full(items, g_object_unref); }
};
struct AttributesDeleter {
    void operator()(GHashTable* attributes) const { g_hash_table_unref(attributes); }
};
using ErrorPtr = std::unique_ptr<GError, ErrorDeleter>;
using ValuePtr = std::unique_ptr<SecretValue, ValueDeleter>;
using ItemsPtr = std::unique_ptr<GList, ItemsDeleter>;
using AttributesPtr = std::unique_ptr<GHashTable, AttributesDeleter>;

// No access: no session bus, no Secret Service on it, or a locked keyring.
bool is_access_failure(const GError& error) {
    if (error.domain == G_DBUS_ERROR || error.domain == G_IO_ERROR) return true;
    return error.domain == SECRET_ERROR &&
           (error.code == SECRET_ERROR_IS_LOCKED || error.code == SECRET_ERROR_NO_SUCH_OBJECT);
}

Error no_access(const std::string& description) {
    return make_error("Couldn't access platform secure storage: " + description);
}

Error secret_store_error(const GError& error) {
    std::string description = error.message ? error.message : "unknown error";
    if (is_access_failure(error)) return no_access(description);
    return make_error("Platform secure storage failure: " + description);
}

// Deletes every item under the two attributes. A clear would skip locked
// items without asking or failing, so a sign-out would look done while its
// tokens stay on disk. The search asks once to unlock what it finds (the
// whole keyring, so the next item's search asks nothing); an item still
// locked after it, the unlock refused, is no access.
Expected<void> remove_items(const std::string& service, const std::string& account) {
    AttributesPtr attributes(secret_attributes_build(refresh_token_schema(), "service", service.c_str(), "account",
                                                     account.c_str(), nullptr));
    GError* raw_error = nullptr;
    ItemsPtr items(secret_service_search_sync(nullptr, refresh_token_schema(), attributes.get(),
                                              static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | SECRET_SEARCH_UNLOCK),
                                              nullptr, &raw_error));
    ErrorPtr error(raw_error);
    if (error) return secret_store_error(*error);
    for (GList* entry = items.get(); entry; entry = entry->next) {
        SecretItem* item = SECRET_ITEM(entry->data);
        if (secret_item_get_locked(item)) return no_access("the keyring is locked");
        secret_item_delete_sync(item, nullptr, &raw_error);
        error.reset(raw_error);
        if (error) return secret_store_error(*error);
    }
    return {};
}

}  // namespace

SecretStore make_libsecret_store() { return make_libsecret_store(kSecretService, kSecretAccount); }

SecretStore make_libsecret_store(std::string service, std::string account) {
    SecretStore store;
    store.load = [service, account]() -> Expected<std::optional<std::string>> {
        // A search rather than a lookup: a lookup whose unlock prompt the
        // writer refuses answers as if there were no item, and the next
        // read would ask again. The search hands back the item still
        // locked, and reading it fails as no access.
        GError* raw_error = nullptr;
        ItemsPtr items(secret_password_search_sync(refresh_token_schema(), SECRET_SEARCH_UNLOCK, nullptr, &raw_error,
                                                   "service", service.c_str(), "account", account.c_str(), nullptr));
        ErrorPtr error(raw_error);
        if (error) return secret_store_error(*error);
        if (!items) return std::optional<std::string>();
        ValuePtr value(
            secret_retrievable_retrieve_secret_sync(SECRET_RETRIEVABLE(items->data), nullptr, &raw_error));
        error.reset(raw_error);
        if (error) return secret_store_error(*error);
        if (!value) return std::optional<std::string>();
        gsize length = 0;
        const gchar* bytes = secret_value_get(value.get(), &length);
        if (!g_utf8_validate(bytes, static_cast<gssize>(length), nullptr)) {
            return make_error("Password cannot be UTF-8 encoded");
        }
        return std::optional<std::string>(std::string(bytes, length));
    };
    store.save = [service, account](const std::string& secret) -> Expected<void> {
        GError* raw_error = nullptr;
        // Storing under the same attributes replaces the item's secret.
        secret_password_store_sync(refresh_token_schema(), SECRET_COLLECTION_DEFAULT, "Pelmora sign-in",
                                   secret.c_str(), nullptr, &raw_error, "service", service.c_str(), "account",
                                   account.c_str(), nullptr);
        ErrorPtr error(raw_error);
        if (error) return secret_store_error(*error);
        return {};
    };
    store.remove = [service, account]() { return remove_items(service, account); };
    return store;
}

}  // namespace pelmora::platform
