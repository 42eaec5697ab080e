#pragma once
// Tester tools of the walk grids. The terrain map draws the current scene's
// walk grid over it (walkable cells green, the others red) with the scene's
// guide clips. In test builds that measure their grids instead of reading
// the terrain data (UseTerrainMaps clear), the start-up sends every scene's
// terrain line and then its items' base cells to the development host's
// "/save_terrain_data.php", one scene at a time; when both phases are over
// the game starts. A reply other than "SUCCESS", a failed request or a
// request that cannot be sent ends the phase with a log line.

#include <string>
#include <vector>

namespace rt {
class HttpClient;
}
class Scene;

// The cell numbers (from 1, row by row, as many columns as the first row
// has) at which walkability changes, starting from not walkable, each
// followed by ","; the caller ends the list with -1.
std::string TerrainRuns(const std::vector<std::vector<int>>& grid);
// "AddTerrainMap('<scene>',[<walk runs>-1],[<base runs>-1]);"
std::string TerrainLine(const Scene& scene);
// One "AddItemBaseCache('<ID>','<cells>');" line (CR LF) per item with a
// cached base, terrain objects left out; ";" CR LF when there is none.
std::string ItemBaseText(const Scene& scene);

void DrawTerrainMap(bool force = false);
// Draws the map again after the walk grid changed, while the test view is on
// and its terrain drawing is not switched off.
void RedrawTerrainMap();
void ShowGuideClips(bool visible);

// The request client of the uploads (none: every send fails at once).
void SetTesterHttpClient(rt::HttpClient* client);
// http://<DevServerHost><page>: the root's DevServerHost, else the setting.
std::string DevServerUrl(const std::string& page);

// Frame loop step: starts the phase that is on; true when the frame belongs
// to the uploads.
bool TesterUploadStep();
void UploadSceneTerrain(int k);
void EndTerrainUpload();
void UploadSceneItemBase(int n);
void EndItemBaseUpload();
void SendFastTestingData(const std::string& text);
