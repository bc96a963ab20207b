/*
 * Takes the lock on the data folder, and separately words the message for when it is held
 * elsewhere. The message half rests on one constant table: refusal_language picks a code that the
 * table has, and data_folder_in_use_text looks that code up and fills in the folder.
 */
#include "platform/instance_lock.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace pelmora::platform {
namespace {

struct RefusalText {
    std::string_view language;
    std::string_view in_use;  // {}: the folder
};

// English must stay first, since text_of falls back to the front entry. The size must match the
// number of entries: a spare one would have an empty code, which an empty language name would then
// match. A text with a second {} would make the formatting throw, as only the folder is passed.
constexpr std::array<RefusalText, 10> kRefusalTexts{{
    {"en",
     "Pelmora is already running with the data folder {}, perhaps in another desktop session or for another login. "
     "Close that Pelmora first, then start Pelmora again."},
    {"es",
     "Pelmora ya se está ejecutando con la carpeta de datos {}, quizá en otra sesión de escritorio o con otro "
     "usuario. Cierra primero ese Pelmora y vuelve a abrir Pelmora."},
    {"fr",
     "Pelmora est déjà ouvert avec le dossier de données {}, peut-être dans une autre session de bureau ou sous un "
     "autre compte. Fermez d’abord ce Pelmora, puis relancez Pelmora."},
    {"de",
     "Pelmora läuft bereits mit dem Datenordner {}, vielleicht in einer anderen Desktop-Sitzung oder unter einer "
     "anderen Anmeldung. Schließe zuerst dieses Pelmora und starte Pelmora dann erneut."},
    {"it",
     "Pelmora è già in esecuzione con la cartella dei dati {}, forse in un’altra sessione del desktop o con un altro "
     "accesso. Chiudi prima quel Pelmora, poi riapri Pelmora."},
    {"ja",
     "Pelmoraはデータフォルダー {} ですでに実行中です。別のデスクトップセッションや別のログインで開いている可能性があります。"
     "そのPelmoraを閉じてから、もう一度Pelmoraを起動してください。"},
    {"ko",
     "Pelmora가 이미 데이터 폴더 {}(으)로 실행 중입니다. 다른 데스크톱 세션이나 다른 로그인에서 실행 중일 수 있습니다. "
     "그 Pelmora를 먼저 닫은 뒤 Pelmora를 다시 시작해 주세요."},
    {"pt",
     "O Pelmora já está em execução com a pasta de dados {}, talvez em outra sessão da área de trabalho ou com outro "
     "login. Feche esse Pelmora primeiro e abra o Pelmora de novo."},
    {"ru",
     "Pelmora уже запущена с папкой данных {} — возможно, в другом сеансе рабочего стола или под другой учётной "
     "записью. Сначала закройте ту Pelmora, затем запустите Pelmora снова."},
    {"zh",
     "Pelmora 已在使用数据文件夹 {} 运行，可能是在另一个桌面会话中或由另一个登录账户打开的。请先关闭那个 Pelmora，"
     "再重新启动 Pelmora。"},
}};

const RefusalText& text_of(const std::string& language) {
    auto found = std::find_if(kRefusalTexts.begin(), kRefusalTexts.end(),
                              [&](const RefusalText& text) { return text.language == language; });
    return found == kRefusalTexts.end() ? kRefusalTexts.front() : *found;
}

bool is_refusal_language(std::string_view code) {
    return std::any_of(kRefusalTexts.begin(), kRefusalTexts.end(),
                       [&](const RefusalText& text) { return text.language == code; });
}

// "pt_BR.UTF-8@euro" → "pt".
std::string_view primary_part(std::string_view name) {
    // Without a separator find_first_of gives npos, and substr then keeps the whole name, so "de"
    // stays "de".
    return name.substr(0, name.find_first_of("_-.@"));
}

}  // namespace

Expected<std::optional<FileLock>> lock_data_folder(const std::filesystem::path& data_dir) {
    // A folder that already exists is no error here. It has to exist before the next step, because
    // the lock is taken on the folder itself.
    std::error_code error;
    std::filesystem::create_directories(data_dir, error);
    if (error) return make_error(error.message() + ": " + data_dir.string());
    return FileLock::try_acquire_folder(data_dir);
}

// Two passes, so an exact name beats an earlier partial one: {"de_DE.UTF-8", "fr"} gives "fr",
// while {"C", "de_DE.UTF-8"} finds nothing exact and gives "de" in the second pass.
std::string refusal_language(const std::vector<std::string>& system_languages) {
    for (const auto& name : system_languages) {
        if (is_refusal_language(name)) return name;
    }
    for (const auto& name : system_languages) {
        if (is_refusal_language(primary_part(name))) return std::string(primary_part(name));
    }
    return "en";
}

std::string data_folder_in_use_text(const std::filesystem::path& data_dir, const std::string& language) {
    // The text is chosen at run time, hence fmt::runtime. The folder goes in as an argument, so
    // braces in its name are not read as placeholders.
    return fmt::format(fmt::runtime(text_of(language).in_use), data_dir.string());
}

}  // namespace pelmora::platform
