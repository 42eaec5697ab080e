#pragma once
// Configuration of the document class: the class-wide switches fixed at class
// set-up, and the values that the root timeline's first frame writes on the
// root clip. Both are plain records with the game's values as defaults, so a
// test (or a tester's settings) can change any of them before start-up.

#include <string>

struct MainSwitches {
    bool TestVersion = false;
    bool ShowTaskLog = false;
    bool LogToFile = false;
    bool BugReport = false;
    bool MeasureWalkGrids = false;  // tester builds: grids from hit tests, then uploaded
    bool FreeHints = false;
    bool AlwaysShowHint = false;
    bool UseTestAdUnits = false;
    std::string TipsEvent;  // the event list the tip panel runs; none in this game
    bool StandaloneApp = true;
    bool WebBuild = false;
    int StageWidth = 800;
    int StageHeight = 500;
};

// Root clip properties written by the first frame's script.
struct FirstFrameConfig {
    std::string ExtraLanguages = "Portugues;Frances;Aleman;Italiano;Ruso";
    std::string VersionText = "VERSION_RELEASE:1.1.45";
    bool Velmora = true;
    std::string ProgrammerLanguage = "Spanish";
    std::string DesktopFolderName = "Velmora";
    std::string StoreDeveloperName = "Velmora";
    bool DefaultAdjustPanelPosition = false;
    bool WidePopUps = true;
    std::string SaveFolderName = "Thimbral";
    std::string GameCode = "Thimbral";
    std::string SpanishGamePageName = "Thimbral";
    std::string GamePageName = "Thimbral";
    bool MusicOnDefault = true;
    std::string FinalMusic = "loop_suspense_relax_2";
    bool SkipAudioDetect = false;
    bool DirectStart = false;
    std::string DefaultLanguage = "Spanish";
    bool FastTesting = false;
    bool FastTestingSkipAnimations = false;
    bool ShowLanguageChoice = true;
    bool PageSuppliedLanguage = true;
    bool BrowserLanguageFound = false;
    bool DefaultItemFlag = false;
};

inline constexpr const char* kTitleMusic = "loop_velmora_inicio";
inline constexpr const char* kVersionPrefix = "VERSION_RELEASE:";

// The configuration of the run; ResetMainConfig restores the game's values.
MainSwitches& Switches();
FirstFrameConfig& FrameConfig();
void ResetMainConfig();
