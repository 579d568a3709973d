import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Traminor as T

// The main tile screen: header with the sync switch, nine tiles, the reminder callout.
Page {
    id: page
    property T.MainScreen screen
    readonly property T.Style style: T.Style {}


    Keys.onReleased: event => {
        if (event.key === Qt.Key_Back)
            event.accepted = page.screen.keyReleased(137)
    }

    // Positioners and anchors only: the layouts module would be loaded before the first
    // frame for this screen alone.
    header: T.HeaderBar {
        Row {
            visible: page.screen.syncArea.visible
            spacing: 4
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            Label {
                text: page.screen.syncCaption.text
                color: "white"
                font.pixelSize: 14
                anchors.verticalCenter: parent.verticalCenter
            }
            BusyIndicator {
                visible: page.screen.syncIndicator.visible
                running: page.screen.syncIndicator.running
                Material.accent: "white"
                width: 32
                height: 32
                anchors.verticalCenter: parent.verticalCenter
            }
            T.Toggle {
                objectName: "syncSwitch"
                Accessible.name: "Synchronisieren"
                checked: page.screen.syncSwitch.checked
                anchors.verticalCenter: parent.verticalCenter
                onToggled: {
                    page.screen.syncSwitch.checked = checked
                    page.screen.syncSwitchClicked()
                }
            }
        }
        Row {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            T.HeaderButton {
                objectName: "settingsButton"
                iconName: "settings"
                accessibleName: "Einstellungen"
                onClicked: page.screen.openSettings()
            }
            T.HeaderButton {
                visible: page.screen.closeButton.visible
                iconName: "close"
                accessibleName: "Schließen"
                onClicked: page.screen.closeApp()
            }
        }
        // The title stays in the middle of the bar, whatever sits left and right.
        Label {
            text: page.screen.HeaderLabel.text
            color: "white"
            font.pixelSize: 20
            font.bold: true
            anchors.centerIn: parent
        }
    }

    Item {
        id: grid
        anchors.fill: parent
        anchors.margins: 4
        onWidthChanged: page.screen.cameToFront(width, height)
        onHeightChanged: page.screen.cameToFront(width, height)
        Component.onCompleted: page.screen.cameToFront(width, height)

        // Two columns; the tiles spread evenly over the area, each centred in its share.
        Grid {
            readonly property int rows: {
                let shown = 0
                for (let i = 0; i < page.screen.tiles.length; ++i) {
                    if (page.screen.tiles[i].visible)
                        ++shown
                }
                return Math.ceil(shown / 2)
            }
            anchors.centerIn: parent
            columns: 2
            columnSpacing: Math.max(4, grid.width / 2 - page.screen.tileWidth)
            rowSpacing: rows > 0 ? Math.max(4, grid.height / rows - page.screen.tileHeight) : 4
            Repeater {
                model: page.screen.tiles
                delegate: Button {
                    id: tile
                    required property int index
                    required property T.Label modelData
                    objectName: "tile" + index
                    Accessible.name: modelData.text
                    // The transfer tile's badge, in words.
                    Accessible.description: [pendingBadge.visible
                                             ? (page.screen.pendingChanges === 1 ? "1 Änderung nicht übertragen"
                                                : page.screen.pendingChanges + " Änderungen nicht übertragen")
                                             : "",
                                             waitingSign.visible ? page.screen.returnWaiting : ""]
                                            .filter(part => part.length > 0).join(", ")
                    visible: modelData.visible
                    width: page.screen.tileWidth
                    height: page.screen.tileHeight
                    topInset: 0
                    bottomInset: 0
                    leftInset: 0
                    rightInset: 0
                    onClicked: page.screen.TileClick(index)
                    // Plain, so both renderers draw it: the style's tile background
                    // needs a shadow effect the software renderer leaves out.
                    background: Rectangle {
                        radius: page.style.radius
                        color: tile.down ? page.style.tintPressed : page.style.tint
                        border.color: page.style.tintBorder
                    }
                    contentItem: Item {
                        Column {
                            anchors.centerIn: parent
                            spacing: 6
                            Image {
                                id: tileImage
                                source: "image://icons/" + page.screen.tileIcons[tile.index] + ".svg"
                                // Drawn once at its largest and scaled: a picture drawn at
                                // the tile's size would be drawn again at every size the
                                // tiles pass through while the window lays out.
                                sourceSize.width: 72
                                sourceSize.height: 72
                                width: Math.min(72, tile.height * 0.45)
                                height: width
                                fillMode: Image.PreserveAspectFit
                                smooth: true
                                anchors.horizontalCenter: parent.horizontalCenter
                                // The transfer tile counts what still waits for TRAMINOR7.
                                // A return TRAMINOR7 has not collected for too long.
                                Rectangle {
                                    id: waitingSign
                                    objectName: "returnWaitingSign" + tile.index
                                    visible: tile.index === page.screen.tiles.length - 1 && page.screen.returnWaiting.length > 0
                                    anchors.right: parent.left
                                    anchors.rightMargin: -8
                                    anchors.top: parent.top
                                    anchors.topMargin: -4
                                    width: 24
                                    height: 24
                                    radius: 12
                                    color: "#c62828"
                                    Accessible.name: page.screen.returnWaiting
                                    Label {
                                        anchors.centerIn: parent
                                        text: "!"
                                        color: "white"
                                        font.pixelSize: 15
                                        font.bold: true
                                    }
                                }
                                Rectangle {
                                    id: pendingBadge
                                    objectName: "pendingBadge" + tile.index
                                    visible: tile.index === page.screen.tiles.length - 1 && page.screen.pendingChanges > 0
                                    anchors.left: parent.right
                                    anchors.leftMargin: -8
                                    anchors.top: parent.top
                                    anchors.topMargin: -4
                                    height: 24
                                    width: Math.max(24, badgeText.implicitWidth + 12)
                                    radius: 12
                                    color: page.style.primary
                                    Label {
                                        id: badgeText
                                        anchors.centerIn: parent
                                        text: page.screen.pendingChanges
                                        color: page.style.primaryText
                                        font.pixelSize: 13
                                        font.bold: true
                                    }
                                }
                            }
                            Label {
                                text: tile.modelData.text
                                font.pixelSize: 17
                                color: page.style.text
                                anchors.horizontalCenter: parent.horizontalCenter
                            }
                        }
                    }
                }
            }
        }
    }

    // The reminder callout is made while it is shown, not with the screen: its file
    // pulls in the layouts and its choice box the image plugins, which the first frame
    // does without.
    Loader {
        id: reminder
        readonly property bool shown: page.screen.reminderCallout.visible
        anchors.centerIn: parent
        width: Math.min(parent.width - 24, 440)
        function follow() {
            if (shown && !item)
                setSource("ReminderCallout.qml", { screen: page.screen })
            else if (!shown)
                setSource("")
        }
        onShownChanged: follow()
        Component.onCompleted: follow()
    }
}
