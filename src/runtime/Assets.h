#pragma once
// Loading of the authored clips (assets/*.json, format in assets/README.md).
//
// Every problem is reported as an AssetError whose message reads
// "file: symbol: problem"; malformed input never crashes the loader.

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/JsonReader.h"
#include "runtime/SymbolDef.h"
#include "runtime/Texts.h"

namespace rt {

class AssetError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Limits on what one file may declare; larger inputs are rejected before use.
struct AssetLimits {
    static constexpr size_t kMaxFileBytes = 8u << 20;
    static constexpr int kMaxFrames = 10000;
    static constexpr size_t kMaxSymbols = 5000;     // per file
    static constexpr size_t kMaxChildren = 2000;    // per symbol
    static constexpr size_t kMaxShapes = 2000;      // per symbol
    static constexpr size_t kMaxPoints = 20000;     // numbers of one polygon, line or path
    static constexpr size_t kMaxKeys = kMaxFrames;  // per child
    static constexpr size_t kMaxActions = 64;       // per frame
    static constexpr size_t kMaxTextBytes = 64u << 10;
    static constexpr int kMaxInlineDepth = 32;
    static constexpr size_t kMaxNesting = 256;  // library symbols placed inside each other
    static constexpr size_t kMaxTexts = 5000;   // entries of one text table
};

struct AssetSet {
    std::map<std::string, std::shared_ptr<SymbolDef>> symbols;  // by export name
    std::shared_ptr<SymbolDef> root;                            // the root timeline, when a file has one
    std::map<std::string, TextTable, std::less<>> texts;        // by table name (the file's stem)

    // The symbol of that export name, or the root for "root" when no symbol
    // has that name; nullptr when absent.
    const SymbolDef* find(std::string_view name) const;

    // The symbol a placed child shows (its library symbol or its inline
    // definition); nullptr for text fields and unknown symbols.
    const SymbolDef* symbolOf(const ChildDef& child) const;

    // The first child of that instance name on any frame of the symbol.
    static const ChildDef* childNamed(const SymbolDef& symbol, std::string_view name);

    // Whether the symbol holds the dotted child path ("mcExit.mcBugButton"),
    // each step a named child on some frame of the step before.
    bool has(std::string_view symbolName, std::string_view childPath) const;

    // Demands clips the code needs: throws AssetError
    // "assets: missing clip <symbol>.<path>" naming every missing one.
    // An empty path demands the symbol itself.
    void require(std::string_view symbolName, const std::vector<std::string>& childPaths) const;
    void require(std::string_view symbolName, std::string_view childPath = {}) const;
};

// The sound list in the assets folder: the sound library reads it, the clip
// loader leaves it alone.
inline constexpr const char* kSoundListFile = "sounds.json";

// The running program's own path; "" when the system does not tell.
std::string ExecutablePath();
// The assets folder for the program at exePath: the installed layout
// (<prefix>/bin/thimbral with <prefix>/share/thimbral/assets), else "assets"
// beside the program. "" when neither holds a root.json; *looked receives the
// folders tried.
std::string FindAssetDir(const std::string& exePath, std::vector<std::string>* looked = nullptr);
// Whether the folder holds the root timeline's file.
bool IsAssetDir(const std::string& dir);

// Reads one file. References to symbols are checked within the file; text
// keys are not (their tables live in other files).
AssetSet LoadAssetFile(const std::string& path);

// Reads every *.json file under dir (sorted by path, subfolders included)
// into one set; symbol names must be unique across files and references
// may point into other files. At most one file may hold the root. Every
// text field's key must name a text of the set.
AssetSet LoadAssetDir(const std::string& dir);

// The parser behind both, on text already in memory; fileName is used in
// messages. References are not resolved (see ResolveAssetReferences).
AssetSet ParseAssetText(std::string_view text, const std::string& fileName);

// Adds the symbols of `from` to `into`; duplicate names and a second root
// are errors.
void MergeAssets(AssetSet& into, AssetSet&& from);

// Checks that every child's library symbol exists and that no symbol holds
// itself through its children.
void ResolveAssetReferences(const AssetSet& set);

// Checks that every keyed text field names a text of the set's tables.
void ResolveTextKeys(const AssetSet& set);

class Library;
// Defines every symbol of the set in the library and makes the set's texts
// the catalogue's (Texts()).
void InstallAssets(const AssetSet& set, Library& library);
// The same, the set's texts moved into the catalogue rather than copied.
void InstallAssets(AssetSet&& set, Library& library);

// The game's start: the folder read as LoadAssetDir reads it, with its
// checks and messages, into the library and the catalogue (InstallAssets),
// but a file that holds nothing but symbols is only looked over (the top of
// its JSON read, its symbols' names taken) and read whole when one of its
// symbols is first needed; a fault inside its symbols, in its JSON or
// otherwise, is told then, through the library's errors. Returns the root
// timeline, nullptr when there is none.
std::shared_ptr<SymbolDef> InstallAssetDir(const std::string& dir, Library& library);

}  // namespace rt
