#pragma once

#include "platform/Platform.h"

#include <QString>

#include <functional>
#include <memory>

class AppContext;
class MainScreen;

// The object graph of a run: the application context on the given platform services,
// the context screen that holds it, the screens created at start, and the registry of
// tile screens. context() and the tests build it the same way.
class AppGraph {
public:
    explicit AppGraph(Platform& platform);
    ~AppGraph();
    Platform& platform;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<MainScreen> main;
};

// A screen the screenshot and self-test runs render: how to bring it up, the window
// size to render it at, and how to put it away again. A tour whose `applies` says no
// (an empty state while there are data) is left out.
struct ViewTour {
    QString name;
    int width = 400;
    int height = 800;
    std::function<void(MainScreen&)> open;
    std::function<void(MainScreen&)> close;
    std::function<bool(MainScreen&)> applies;
};
// How long the tours let slides, fades and list timers run. A picture must show where
// they end; a check for warnings needs every view built and its events handled, not
// the end of an animation, so it goes on after a few rounds of the event loop.
enum class TourPace { ForPictures, ForChecking };
QList<ViewTour> ViewTours(TourPace pace);
