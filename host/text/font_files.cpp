#include "host/text/font_files.hpp"

#include <array>
#include <string_view>
#include <utility>

namespace brindlex::host {
namespace {

constexpr std::string_view notoFolder = "/usr/share/fonts/truetype/noto/";

// The scripts of the world's languages in use that DejaVu Sans lacks or covers only in part, each
// with its Noto family's file name. Latin, Greek and Cyrillic take Noto Sans for what DejaVu lacks.
constexpr std::array<std::pair<std::string_view, std::string_view>, 58> notoScripts{{
    {"Adlm", "NotoSansAdlam"},
    {"Arab", "NotoSansArabic"},
    {"Armn", "NotoSansArmenian"},
    {"Bali", "NotoSansBalinese"},
    {"Bamu", "NotoSansBamum"},
    {"Batk", "NotoSansBatak"},
    {"Beng", "NotoSansBengali"},
    {"Bugi", "NotoSansBuginese"},
    {"Cakm", "NotoSansChakma"},
    {"Cans", "NotoSansCanadianAboriginal"},
    {"Cham", "NotoSansCham"},
    {"Cher", "NotoSansCherokee"},
    {"Copt", "NotoSansCoptic"},
    {"Cyrl", "NotoSans"},
    {"Deva", "NotoSansDevanagari"},
    {"Ethi", "NotoSansEthiopic"},
    {"Geor", "NotoSansGeorgian"},
    {"Grek", "NotoSans"},
    {"Gujr", "NotoSansGujarati"},
    {"Guru", "NotoSansGurmukhi"},
    {"Hebr", "NotoSansHebrew"},
    {"Hmng", "NotoSansPahawhHmong"},
    {"Java", "NotoSansJavanese"},
    {"Kali", "NotoSansKayahLi"},
    {"Khmr", "NotoSansKhmer"},
    {"Knda", "NotoSansKannada"},
    {"Lana", "NotoSansTaiTham"},
    {"Laoo", "NotoSansLao"},
    {"Latn", "NotoSans"},
    {"Lepc", "NotoSansLepcha"},
    {"Limb", "NotoSansLimbu"},
    {"Lisu", "NotoSansLisu"},
    {"Mlym", "NotoSansMalayalam"},
    {"Mong", "NotoSansMongolian"},
    {"Mtei", "NotoSansMeeteiMayek"},
    {"Mymr", "NotoSansMyanmar"},
    {"Nkoo", "NotoSansNKo"},
    {"Olck", "NotoSansOlChiki"},
    {"Orya", "NotoSansOriya"},
    {"Osge", "NotoSansOsage"},
    {"Plrd", "NotoSansMiao"},
    {"Rohg", "NotoSansHanifiRohingya"},
    {"Saur", "NotoSansSaurashtra"},
    {"Sinh", "NotoSansSinhala"},
    {"Sund", "NotoSansSundanese"},
    {"Sylo", "NotoSansSylotiNagri"},
    {"Syrc", "NotoSansSyriac"},
    {"Tale", "NotoSansTaiLe"},
    {"Talu", "NotoSansNewTaiLue"},
    {"Taml", "NotoSansTamil"},
    {"Tavt", "NotoSansTaiViet"},
    {"Telu", "NotoSansTelugu"},
    {"Tfng", "NotoSansTifinagh"},
    {"Thaa", "NotoSansThaana"},
    {"Thai", "NotoSansThai"},
    {"Tibt", "NotoSerifTibetan"},
    {"Vaii", "NotoSansVai"},
    {"Yiii", "NotoSansYi"},
}};

std::string notoFile(std::string_view family, std::string_view style) {
  std::string path(notoFolder);
  path += family;
  path += '-';
  path += style;
  path += ".ttf";
  return path;
}

}  // namespace

FontFiles FontFiles::debian() {
  FontFiles files{
      .regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      .bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
      .fallback = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
      .emoji = std::string(notoFolder) + "NotoColorEmoji.ttf",
  };
  files.scriptFonts.reserve(notoScripts.size() + 1);
  for (const auto& [script, family] : notoScripts) {
    // Whether the bold is there is found when the fonts are opened, with the rest of the folder.
    files.scriptFonts.push_back(
        {std::string(script), notoFile(family, "Regular"), notoFile(family, "Bold"), 0, /*boldIfPresent=*/true});
  }
  // Droid Sans Fallback has only some of the Hangul syllables; the collection's Korean face has them all.
  files.scriptFonts.push_back({"Hang", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                               "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 1});
  return files;
}

std::string FontError::message() const {
  switch (kind) {
    case Kind::missingFile: return "font file not found: " + path;
    case Kind::unreadableFont: return "font file unusable: " + path + (detail.empty() ? "" : " (" + detail + ")");
    case Kind::libraryFailure: return "FreeType failed to start" + (detail.empty() ? "" : " (" + detail + ")");
  }
  return "font error";
}

}  // namespace brindlex::host
