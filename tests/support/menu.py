"""Takes a Driver through the main menu by taps, as a player would."""

VS_COMPUTER, LOCAL, ONLINE, PRIVATE = 2010, 2011, 2012, 2013
BOARD_TAGS = (2521, 2520, 2536, 2537, 2538, 2539)
_SEAT_COUNT_TAGS = {2: 8003, 3: 8010, 4: 8004}
_LOCAL_TAB_TAGS = {3: 233, 4: 244}


def reach_main_view(app, name="Ada", language="English", board=0):
    """From the splash; in an empty data folder by way of the guest login and both choosers."""
    app.advance(1.1)
    if app.get("isFirstLaunch"):
        return
    app.tap(text="Guest Login")
    app.tap(tag=502)
    app.do("type", name)
    app.tap(image="usergo.png")
    app.tap(text=language)
    app.tap(tag=BOARD_TAGS[board])


def _start_new(app, mode):
    app.tap(tag=mode)
    if app.find(tag=8013):
        app.tap(tag=8013)


def start_computer_game(app, seats=2, color=0):
    _start_new(app, VS_COMPUTER)
    app.tap(tag=_SEAT_COUNT_TAGS[seats])
    app.tap(tag=8005)
    app.tap(tag=3004 + color)
    app.tap(tag=1507)


def start_local_game(app, seats=2):
    _start_new(app, LOCAL)
    if seats in _LOCAL_TAB_TAGS:
        app.tap(tag=_LOCAL_TAB_TAGS[seats])
    app.tap(tag=7001)


def resume_game(app, mode):
    """`mode` is VS_COMPUTER or LOCAL."""
    app.tap(tag=mode)
    app.tap(tag=8012)


def start_online_game(app, seats=2):
    app.tap(tag=ONLINE)
    app.tap(tag=_SEAT_COUNT_TAGS[seats])
    app.tap(tag=8005)


def create_private_room(app):
    app.tap(tag=PRIVATE)
    app.tap(tag=8007)


def join_private_room(app, code):
    app.tap(tag=PRIVATE)
    app.tap(tag=8008)
    app.tap(type="TextField")
    app.do("type", code)
    app.tap(image="button-red1.png")


def rejoin(app):
    """Answers Yes when the menu offers the online game that the player dropped out of."""
    app.tap(tag=2565)
