#include "platform/instance_lock.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace pelmora::platform {
namespace {

struct RefusalTexts {
    std::string_view language;
    std::string_view in_use;    // {}: the folder
    std::string_view unusable;  // {0}: the folder, {1}: the reason
};

constexpr std::array<RefusalTexts, 10> kRefusalTexts{{
    {"en",
     "Pelmora is already running with the data folder {}, perhaps in another desktop session or for another login. "
     "Close that Pelmora first, then start Pelmora again.",
     "Pelmora cannot lock its data folder {0}, so it does not start: {1}. Check that the folder exists and can be "
     "read, then start Pelmora again."},
    {"es",
     "Pelmora ya se está ejecutando con la carpeta de datos {}, quizá en otra sesión de escritorio o con otro "
     "usuario. Cierra primero ese Pelmora y vuelve a abrir Pelmora.",
     "Pelmora no puede bloquear su carpeta de datos {0}, así que no se abre: {1}. Comprueba que la carpeta existe y "
     "se puede leer, y vuelve a abrir Pelmora."},
    {"fr",
     "Pelmora est déjà ouvert avec le dossier de données {}, peut-être dans une autre session de bureau ou sous un "
     "autre compte. Fermez d’abord ce Pelmora, puis relancez Pelmora.",
     "Pelmora ne peut pas verrouiller son dossier de données {0} et ne démarre donc pas : {1}. Vérifiez que le "
     "dossier existe et peut être lu, puis relancez Pelmora."},
    {"de",
     "Pelmora läuft bereits mit dem Datenordner {}, vielleicht in einer anderen Desktop-Sitzung oder unter einer "
     "anderen Anmeldung. Schließe zuerst dieses Pelmora und starte Pelmora dann erneut.",
     "Pelmora kann seinen Datenordner {0} nicht sperren und startet deshalb nicht: {1}. Prüfe, ob der Ordner "
     "existiert und lesbar ist, und starte Pelmora dann erneut."},
    {"it",
     "Pelmora è già in esecuzione con la cartella dei dati {}, forse in un’altra sessione del desktop o con un altro "
     "accesso. Chiudi prima quel Pelmora, poi riapri Pelmora.",
     "Pelmora non riesce a bloccare la sua cartella dei dati {0}, quindi non si avvia: {1}. Controlla che la cartella "
     "esista e sia leggibile, poi riapri Pelmora."},
    {"ja",
     "Pelmoraはデータフォルダー {} ですでに実行中です。別のデスクトップセッションや別のログインで開いている可能性があります。"
     "そのPelmoraを閉じてから、もう一度Pelmoraを起動してください。",
     "Pelmoraはデータフォルダー {0} をロックできないため、起動しません：{1}。フォルダーが存在し、読み取れることを確認してから、"
     "もう一度Pelmoraを起動してください。"},
    {"ko",
     "Pelmora가 이미 데이터 폴더 {}(으)로 실행 중입니다. 다른 데스크톱 세션이나 다른 로그인에서 실행 중일 수 있습니다. "
     "그 Pelmora를 먼저 닫은 뒤 Pelmora를 다시 시작해 주세요.",
     "Pelmora가 데이터 폴더 {0}을(를) 잠글 수 없어 시작하지 않습니다: {1}. 폴더가 있고 읽을 수 있는지 확인한 뒤 "
     "Pelmora를 다시 시작해 주세요."},
    {"pt",
     "O Pelmora já está em execução com a pasta de dados {}, talvez em outra sessão da área de trabalho ou com outro "
     "login. Feche esse Pelmora primeiro e abra o Pelmora de novo.",
     "O Pelmora não consegue bloquear a pasta de dados {0}, por isso não abre: {1}. Verifique se a pasta existe e "
     "pode ser lida e abra o Pelmora de novo."},
    {"ru",
     "Pelmora уже запущена с папкой данных {} — возможно, в другом сеансе рабочего стола или под другой учётной "
     "записью. Сначала закройте ту Pelmora, затем запустите Pelmora снова.",
     "Pelmora не может заблокировать свою папку данных {0} и поэтому не запускается: {1}. Проверьте, что папка "
     "существует и доступна для чтения, затем запустите Pelmora снова."},
    {"zh",
     "Pelmora 已在使用数据文件夹 {} 运行，可能是在另一个桌面会话中或由另一个登录账户打开的。请先关闭那个 Pelmora，"
     "再重新启动 Pelmora。",
     "Pelmora 无法锁定它的数据文件夹 {0}，因此不会启动：{1}。请确认该文件夹存在且可读，然后重新启动 Pelmora。"},
}};

const RefusalTexts& texts_of(const std::string& language) {
    auto found = std::find_if(kRefusalTexts.begin(), kRefusalTexts.end(),
                              [&](const RefusalTexts& texts) { return texts.language == language; });
    return found == kRefusalTexts.end() ? kRefusalTexts.front() : *found;
}

bool is_refusal_language(std::string_view code) {
    return std::any_of(kRefusalTexts.begin(), kRefusalTexts.end(),
                       [&](const RefusalTexts& texts) { return texts.language == code; });
}

// "pt_BR.UTF-8@euro" → "pt".
std::string_view primary_part(std::string_view name) {
    return name.substr(0, name.find_first_of("_-.@"));
}

}  // namespace

Expected<std::optional<FileLock>> lock_data_folder(const std::filesystem::path& data_dir) {
    std::error_code error;
    std::filesystem::create_directories(data_dir, error);
    if (error) return make_error(error.message() + ": " + data_dir.string());
    return FileLock::try_acquire_folder(data_dir);
}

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
    return fmt::format(fmt::runtime(texts_of(language).in_use), data_dir.string());
}

std::string data_folder_unusable_text(const std::filesystem::path& data_dir, const std::string& reason,
                                      const std::string& language) {
    return fmt::format(fmt::runtime(texts_of(language).unusable), data_dir.string(), reason);
}

}  // namespace pelmora::platform
