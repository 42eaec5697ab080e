/*
 * Declares the scene scripts as classes that are never made into objects: each is a name around
 * one static Run and one static field. RegisterSceneScripts passes the Run functions on under
 * their class names, and each builds its scene when it is called. A Run returns nothing, so a
 * caller cannot tell from it whether the scene was built. A new script needs a class here, a row
 * in the registry's table and its field written in SetSceneScriptTests.
 */
#pragma once
// The sixty scene scripts. Each class builds its scene once, during the
// start-up load; `Test` is a class-wide field that nothing reads.

class QV_CuartoIntroTasks {
  public:
    // Being static inline, the field is defined here in the header and needs no definition in a
    // source file. Every class has a separate copy that starts at 10, so writing one leaves the
    // others as they are; that is why SetSceneScriptTests has to go through them all.
    static inline int Test = 10;
    // The signature must stay void with no parameters in all these classes, since the registry
    // stores the address in a plain function pointer.
    static void Run();
};

class QV_CuartoDoorTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoZoomSwitchTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoCabinetTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoPlankZoom1Tasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoPlankZoom2Tasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoClothesZoomTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoWindowTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoDresserZoomTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoCandadoTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoCablesTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoZoomTable1Tasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoZoomTable2Tasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoZoomChairTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoZoomChairOutletTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

// The place of "Zoom" in these names is not uniform: it follows the subject here and in
// QV_CuartoClothesZoomTasks, but precedes it in QV_CuartoZoomTvTasks. The registered text repeats
// the class name exactly, so keep the word order as it stands.
class QV_CuartoWindowZoomTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoTvTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoZoomLowerCupboardsTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoZoomUpperCupboardsTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoZoomPipeTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoZoomTvTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoZoomCablesTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoZoomVcrTasks {
  public:
    static inline int Test = 10;
    // The slot drops the cassette from the inventory as its animation starts, but TAPE_INSERTED
    // waits for the animation's step; until then play gives the no-cassette remark. The play
    // decision tests GHOST_SHOW_DIAL first, so once the ghost video has set that flag, another
    // press brings only a remark.
    static void Run();
};

class QV_CuartoVampireTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoZoomRatTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoZoomRatHoleTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoZoomBooksTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoZoomVampireCabinetTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoZoomLeftDoorTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoZoomRightDoorTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoVampireChestTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoZoomBulletinTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoZoomVampireHingesTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoZoomVampireSafeTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoZoomVampireSafeOpenTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoZoomVampirePlantPotTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoZoomVampireTasks {
  public:
    static inline int Test = 10;
    // LATCH_OPENED decides both whether the latch shows and what the handle does, yet only the
    // start list sets it here. The safe's reels are set to 0 under FIRST_TIME_VAMPIRE_SAFE, so
    // opening the picture again keeps the digits. An empty goblet gets a remark and no hint flag.
    static void Run();
};

class QV_CuartoTouchTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoFinalTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoHintBookTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoAniCofreTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoAniCandadoTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoAniVampiroTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoPremiumGirlTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoPremiumGirlBlackBoxTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoPremiumGirlBlackBoxCodeTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoPremiumGirlZoomLampTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoPremiumGirlZoomVanityTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoPremiumGirlZoomVanityCodeTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoPremiumGirlZoomNightstandTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoPremiumGirlZoomNightstandLampTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoPremiumGirlZoomShelfTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoPremiumGirlZoomTrunkTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoPremiumGirlZoomTrunkOpenTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoPremiumGreenNotebookTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoPremiumPurpleNotebookTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoPremiumRedNotebookTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoPremiumYellowNotebookTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

class QV_CuartoPremiumGirlFinalAnimationTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

// Declared last and registered last, although its scene is an intro: the order of these classes
// says nothing about the order of play.
class QV_CuartoPremiumIntroTasks {
  public:
    static inline int Test = 10;
    static void Run();
};

// Fills the scene-script table with the sixty build operations.
void RegisterSceneScripts();
// The lose screen's first frame writes `Test` of every scene-script class.
void SetSceneScriptTests(int value);
