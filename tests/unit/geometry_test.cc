/*
 * geometry_test.cc --
 *
 *	The geometry-manager interface: size requests, taking and releasing
 *	slaves, internal borders, and the maintenance of a slave against a
 *	master that is not its parent (on a real curses screen).
 */

#include "cursesScreen.h"

#include <string>
#include <vector>

namespace {

using uxtest::CursesScreen;
using uxtest::EventLog;

/* Every call of a test manager's procedures, as "request data path". */
std::vector<std::string> calls;

std::string
DataName(ClientData clientData)
{
    return clientData ? (const char *) clientData : "-";
}

void
RequestA(ClientData clientData, UxWindowRecord *winPtr)
{
    calls.push_back("requestA " + DataName(clientData) + " "
	    + (winPtr->pathName ? winPtr->pathName : "?"));
}

void
LostA(ClientData clientData, UxWindowRecord *winPtr)
{
    calls.push_back("lostA " + DataName(clientData) + " "
	    + (winPtr->pathName ? winPtr->pathName : "?"));
}

void
RequestB(ClientData clientData, UxWindowRecord *winPtr)
{
    calls.push_back("requestB " + DataName(clientData) + " "
	    + (winPtr->pathName ? winPtr->pathName : "?"));
}

UxGeomManager managerA = {"mgrA", RequestA, LostA};
UxGeomManager managerB = {"mgrB", RequestB, NULL};

char dataOne[] = "one";
char dataTwo[] = "two";

std::string
Calls()
{
    std::string all;

    for (const std::string &c : calls) {
	all += (all.empty() ? "" : ", ") + c;
    }
    calls.clear();
    return all;
}

/* A window record of its own, outside any tree, named for the logs. */
struct LoneWindow {
    UxWindowRecord *winPtr;

    explicit LoneWindow(const char *path) {
	winPtr = UxAllocWindowRecord(NULL);
	winPtr->pathName = path;
    }
    ~LoneWindow() { Ux_Free(winPtr); }
};

TEST(GeometryRequest, StoresAtLeastOneAndReportsChangesOnly)
{
    struct Case {
	int width, height;		/* Asked for. */
	int wantWidth, wantHeight;	/* Stored. */
	const char *wantCalls;
    } cases[] = {
	{1, 1, 1, 1, ""},		/* The size at creation: no change. */
	{0, -3, 1, 1, ""},		/* Becomes 1 x 1: no change either. */
	{5, 2, 5, 2, "requestA one .w"},
	{5, 2, 5, 2, ""},		/* Repeated. */
	{5, 0, 5, 1, "requestA one .w"},
	{-1, 1, 1, 1, "requestA one .w"},
    };
    LoneWindow w(".w");

    Ux_ManageGeometry(w.winPtr, &managerA, dataOne);
    Calls();
    for (const Case &c : cases) {
	SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
	Ux_GeometryRequest(w.winPtr, c.width, c.height);
	EXPECT_EQ(w.winPtr->reqWidth, c.wantWidth);
	EXPECT_EQ(w.winPtr->reqHeight, c.wantHeight);
	EXPECT_EQ(Calls(), c.wantCalls);
    }

    /* Without a manager the request is only stored. */
    LoneWindow bare(".bare");
    Ux_GeometryRequest(bare.winPtr, 7, 3);
    EXPECT_EQ(bare.winPtr->reqWidth, 7);
    EXPECT_EQ(bare.winPtr->reqHeight, 3);
    EXPECT_EQ(Calls(), "");
}

/*
 * The old manager hears of losing the slave only when another manager or
 * other client data takes it; releasing calls nothing.
 */

TEST(ManageGeometry, LostSlaveOnlyWhenTakenByAnother)
{
    struct Step {
	UxGeomManager *manager;
	char *data;
	const char *wantCalls;
    } steps[] = {
	{&managerA, dataOne, ""},		/* First owner. */
	{&managerA, dataOne, ""},		/* Same again. */
	{&managerA, dataTwo, "lostA one .w"},	/* Other client data. */
	{&managerB, dataOne, "lostA two .w"},	/* Other manager. */
	{&managerA, dataOne, ""},		/* B has no lost-slave proc. */
	{NULL, NULL, ""},			/* Released. */
	{&managerB, dataTwo, ""},		/* Taken from nobody. */
    };
    LoneWindow w(".w");

    Calls();
    int n = 0;
    for (const Step &s : steps) {
	SCOPED_TRACE("step " + std::to_string(n++));
	Ux_ManageGeometry(w.winPtr, s.manager, s.data);
	EXPECT_EQ(w.winPtr->geomMgr, s.manager);
	EXPECT_EQ(w.winPtr->geomData, (ClientData) s.data);
	EXPECT_EQ(Calls(), s.wantCalls);
    }
}

/*
 * A lost-slave procedure that runs a script handing the window back to its
 * old manager (an Unmap binding that packs it again while place takes it):
 * the window names no manager while the procedure runs, the old manager is
 * told again that it lost the window, and the new manager ends up holding
 * it.  A window whose destruction began meanwhile gets no manager.
 */

int regrabs;			/* How often LostRegrab takes the window. */

void
LostRegrab(ClientData clientData, UxWindowRecord *winPtr)
{
    calls.push_back("lostR " + DataName(clientData) + " "
	    + DataName(winPtr->geomData));
    if (regrabs > 0) {
	regrabs--;
	Ux_ManageGeometry(winPtr, &managerA, dataOne);
    }
}

void
LostDestroying(ClientData clientData, UxWindowRecord *winPtr)
{
    calls.push_back("lostD " + DataName(clientData));
    winPtr->flags |= UX_DESTROYED;
}

TEST(ManageGeometry, ScriptsInLostSlaveDoNotLeaveTwoOwners)
{
    UxGeomManager regrab = {"mgrR", RequestA, LostRegrab};
    UxGeomManager destroying = {"mgrD", RequestA, LostDestroying};
    LoneWindow w(".w"), d(".d");

    Calls();
    Ux_ManageGeometry(w.winPtr, &regrab, dataTwo);
    regrabs = 1;
    Ux_ManageGeometry(w.winPtr, &managerB, dataOne);
    /* The regrab made managerA the owner: it is told in turn. */
    EXPECT_EQ(Calls(), "lostR two -, lostA one .w");
    EXPECT_EQ(w.winPtr->geomMgr, &managerB);
    EXPECT_EQ(w.winPtr->geomData, (ClientData) dataOne);

    Ux_ManageGeometry(d.winPtr, &destroying, dataTwo);
    Ux_ManageGeometry(d.winPtr, &managerA, dataOne);
    EXPECT_EQ(Calls(), "lostD two");
    EXPECT_EQ(d.winPtr->geomMgr, nullptr);
    EXPECT_EQ(d.winPtr->geomData, nullptr);
}

/* The managers of a master's children re-arrange when its border changes. */

TEST(SetInternalBorder, TellsManagedChildrenOnChangeOnly)
{
    LoneWindow master(".m"), a(".m.a"), b(".m.b"), c(".m.c");

    master.winPtr->firstChild = a.winPtr;
    a.winPtr->nextSibling = b.winPtr;
    b.winPtr->nextSibling = c.winPtr;
    master.winPtr->lastChild = c.winPtr;
    Ux_ManageGeometry(a.winPtr, &managerA, dataOne);
    Ux_ManageGeometry(c.winPtr, &managerB, dataTwo);	/* b: no manager. */
    Calls();

    Ux_SetInternalBorder(master.winPtr, 1);
    EXPECT_TRUE(master.winPtr->flags & UX_INTERNAL_BORDER);
    EXPECT_EQ(Calls(), "requestA one .m.a, requestB two .m.c");
    Ux_SetInternalBorder(master.winPtr, 42);		/* Already on. */
    EXPECT_EQ(Calls(), "");
    Ux_SetInternalBorder(master.winPtr, 0);
    EXPECT_FALSE(master.winPtr->flags & UX_INTERNAL_BORDER);
    EXPECT_EQ(Calls(), "requestA one .m.a, requestB two .m.c");
    Ux_SetInternalBorder(master.winPtr, 0);
    EXPECT_EQ(Calls(), "");
}

class Maintain : public CursesScreen {
protected:
    /* Number of event handlers a window carries. */
    static int handlers(UxWindowRecord *winPtr) {
	int n = 0;

	for (UxEventHandler *h = winPtr->handlerList; h != NULL; h = h->next) {
	    n++;
	}
	return n;
    }
};

/*
 * A slave of "." kept against .a.m: placed at the master's offset inside
 * "." and shown only while .a and .a.m are mapped.  A change of mapping
 * of the master's line re-checks at idle time.
 */

TEST_F(Maintain, FollowsMasterAndItsAncestors)
{
    UxWindowRecord *a = makeWindow(".a", 10, 5, 30, 10);
    UxWindowRecord *m = makeWindow(".a.m", 2, 3, 10, 4);
    UxWindowRecord *s = makeWindow(".s", 0, 0, 1, 1);
    int mainHandlers = handlers(mainWin);
    settle();

    Ux_MaintainGeometry(s, m, 1, 1, 4, 2);
    EXPECT_EQ(s->x, 13);
    EXPECT_EQ(s->y, 9);
    EXPECT_EQ(s->width, 4);
    EXPECT_EQ(s->height, 2);
    EXPECT_TRUE(s->flags & UX_MAPPED);
    EXPECT_EQ(handlers(s), 1);
    EXPECT_EQ(handlers(m), 1);
    EXPECT_EQ(handlers(a), 1);
    EXPECT_EQ(handlers(mainWin), mainHandlers);

    /* Again with a new geometry: the same records, no new handlers. */
    Ux_MaintainGeometry(s, m, 0, 0, 3, 1);
    EXPECT_EQ(s->x, 12);
    EXPECT_EQ(s->y, 8);
    EXPECT_EQ(s->width, 3);
    EXPECT_EQ(handlers(s), 1);
    EXPECT_EQ(handlers(a), 1);

    /* Hiding an ancestor of the master hides the slave at idle time. */
    Ux_HideWindow(a);
    EXPECT_TRUE(s->flags & UX_MAPPED);
    settle();
    EXPECT_FALSE(s->flags & UX_MAPPED);

    /* Moved while hidden, then shown again: the slave follows. */
    Ux_SetWindowPosition(a, 20, 6);
    Ux_ShowWindow(a);
    Ux_ShowWindow(m);
    settle();
    EXPECT_TRUE(s->flags & UX_MAPPED);
    EXPECT_EQ(s->x, 22);
    EXPECT_EQ(s->y, 9);

    /* Ending it unmaps the slave and takes every handler away. */
    Ux_UnmaintainGeometry(s, m);
    EXPECT_FALSE(s->flags & UX_MAPPED);
    EXPECT_EQ(handlers(s), 0);
    EXPECT_EQ(handlers(m), 0);
    EXPECT_EQ(handlers(a), 0);
}

/* A master that is not mapped keeps its slave hidden from the start. */

TEST_F(Maintain, HiddenMasterHidesSlave)
{
    UxWindowRecord *m = Ux_CreateWindowByPath(interp, mainWin, ".m", 0);
    UxWindowRecord *s = makeWindow(".s", 0, 0, 2, 2);

    Ux_MaintainGeometry(s, m, 0, 0, 2, 2);
    EXPECT_FALSE(s->flags & UX_MAPPED);
    Ux_UnmaintainGeometry(s, m);
}

/*
 * Destroying the master ends the maintenance of all its slaves; destroying
 * a slave ends its own and, with the last slave, the master's record.
 */

TEST_F(Maintain, DestructionEndsMaintenance)
{
    UxWindowRecord *a = makeWindow(".a", 0, 0, 20, 10);
    UxWindowRecord *m = makeWindow(".a.m", 1, 1, 5, 5);
    UxWindowRecord *s1 = makeWindow(".s1", 0, 0, 1, 1);
    UxWindowRecord *s2 = makeWindow(".s2", 0, 0, 1, 1);
    UxWindowRecord *s3 = makeWindow(".s3", 0, 0, 1, 1);

    Ux_MaintainGeometry(s1, m, 0, 0, 1, 1);
    Ux_MaintainGeometry(s2, m, 1, 0, 1, 1);
    Ux_MaintainGeometry(s3, m, 2, 0, 1, 1);
    EXPECT_EQ(handlers(a), 1);

    Ux_DeleteWindow(s2);
    EXPECT_EQ(handlers(m), 1);

    Ux_DeleteWindow(m);
    EXPECT_FALSE(s1->flags & UX_MAPPED);
    EXPECT_FALSE(s3->flags & UX_MAPPED);
    EXPECT_EQ(handlers(s1), 0);
    EXPECT_EQ(handlers(s3), 0);
    EXPECT_EQ(handlers(a), 0);

    /* A master destroyed with a check queued: the check goes with it. */
    UxWindowRecord *m2 = makeWindow(".a.m2", 1, 1, 5, 5);
    Ux_MaintainGeometry(s1, m2, 0, 0, 1, 1);
    Ux_HideWindow(a);
    Ux_DeleteWindow(a);
    settle();
    EXPECT_EQ(handlers(s1), 0);
}

/* Without any maintenance the routine only unmaps the slave. */

TEST_F(Maintain, UnmaintainedSlaveIsOnlyUnmapped)
{
    UxWindowRecord *m = makeWindow(".m", 0, 0, 5, 5);
    UxWindowRecord *s = makeWindow(".s", 6, 0, 2, 2);
    EventLog log;

    log.watch(s);
    Ux_UnmaintainGeometry(s, m);
    EXPECT_FALSE(s->flags & UX_MAPPED);
    EXPECT_EQ(log.text(), "Unmap .s");
    EXPECT_EQ(s->x, 6);
}

} // namespace
