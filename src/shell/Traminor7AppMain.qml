import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Traminor as T

// The main tile screen: header with the sync switch, nine tiles, the reminder callout.
Page {
    id: page
    property T.TTRAPPMain screen
    readonly property T.Style style: T.Style {}


    Keys.onReleased: event => {
        if (event.key === Qt.Key_Back)
            event.accepted = page.screen.FormKeyUp(137)
    }

    header: T.HeaderBar {
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 0
            spacing: 0
            Row {
                visible: page.screen.Panel1.visible
                spacing: 4
                Layout.alignment: Qt.AlignVCenter
                Label {
                    text: page.screen.Label3.text
                    color: "white"
                    font.pixelSize: 14
                    anchors.verticalCenter: parent.verticalCenter
                }
                BusyIndicator {
                    visible: page.screen.anisync.visible
                    running: page.screen.anisync.running
                    Material.accent: "white"
                    width: 32
                    height: 32
                }
                T.Toggle {
                    objectName: "syncSwitch"
                    checked: page.screen.swsync.checked
                    onToggled: {
                        page.screen.swsync.checked = checked
                        page.screen.swsyncClick()
                    }
                }
            }
            // The title stays in the middle of the bar, whatever sits left and right.
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
            }
            T.HeaderButton {
                objectName: "settingsButton"
                iconName: "settings"
                onClicked: page.screen.Button14Click()
            }
            T.HeaderButton {
                visible: page.screen.Button13.visible
                iconName: "close"
                onClicked: page.screen.Button13Click()
            }
        }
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
        onWidthChanged: page.screen.FormActivate(width, height)
        onHeightChanged: page.screen.FormActivate(width, height)
        Component.onCompleted: page.screen.FormActivate(width, height)

        GridLayout {
            anchors.fill: parent
            columns: 2
            rowSpacing: 4
            columnSpacing: 4
            Repeater {
                model: page.screen.tiles
                delegate: Button {
                    id: tile
                    required property int index
                    required property T.Label modelData
                    objectName: "tile" + index
                    visible: modelData.visible
                    Layout.preferredWidth: page.screen.tileWidth
                    Layout.preferredHeight: page.screen.tileHeight
                    Layout.alignment: Qt.AlignCenter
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
                    contentItem: ColumnLayout {
                        spacing: 6
                        Image {
                            id: tileImage
                            source: "image://icons/" + page.screen.tileIcons[tile.index] + ".svg"
                            // Drawn once at its largest and scaled: a picture drawn at
                            // the tile's size would be drawn again at every size the
                            // tiles pass through while the window lays out.
                            sourceSize.width: 72
                            sourceSize.height: 72
                            Layout.preferredWidth: Math.min(72, tile.height * 0.45)
                            Layout.preferredHeight: Math.min(72, tile.height * 0.45)
                            fillMode: Image.PreserveAspectFit
                            smooth: true
                            Layout.alignment: Qt.AlignHCenter
                            // The transfer tile counts what still waits for TRAMINOR7.
                            Rectangle {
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
                            Layout.alignment: Qt.AlignHCenter
                        }
                    }
                }
            }
        }
    }

    // Reminder callout over the tiles: what is due, "erledigt", or "später" by the
    // delay chosen below it. Made while it is shown, not with the screen: its
    // choice box would load the image plugins before the first frame.
    Loader {
        anchors.centerIn: parent
        width: Math.min(parent.width - 24, 440)
        active: page.screen.PTermin.visible
        sourceComponent: reminderCallout
    }
    Component {
        id: reminderCallout
        Pane {
            objectName: "reminderCallout"
            padding: page.style.margin
            background: Rectangle {
                color: page.style.surface
                radius: page.style.radius
                border.color: page.style.primary
                border.width: 2
            }
            ColumnLayout {
                anchors.fill: parent
                spacing: 12
                RowLayout {
                    spacing: 8
                    Image {
                        source: page.style.iconPath + "alarm.svg"
                        sourceSize.width: 24
                        sourceSize.height: 24
                    }
                    Label {
                        text: page.screen.Label4.text
                        color: page.style.primary
                        font.bold: true
                        font.pixelSize: 20
                    }
                }
                Label {
                    objectName: "reminderText"
                    // A follow-up names its customer on a line of its own.
                    text: page.screen.lName.text.replace(/\r\n/g, "\n")
                    wrapMode: Text.Wrap
                    font.pixelSize: 17
                    color: page.style.text
                    Layout.fillWidth: true
                }
                T.ActionButton {
                    objectName: "reminderDone"
                    text: page.screen.Button15.text
                    Layout.fillWidth: true
                    onClicked: page.screen.Button15Click()
                }
                RowLayout {
                    spacing: 8
                    Layout.fillWidth: true
                    Label {
                        text: page.screen.lbspater.text
                        color: page.style.secondaryText
                        font.pixelSize: 14
                    }
                    T.ChoiceField {
                        objectName: "postponeChoice"
                        model: page.screen.cbspater.items
                        currentIndex: page.screen.cbspater.itemIndex
                        onActivated: index => page.screen.cbspater.itemIndex = index
                        Layout.fillWidth: true
                    }
                    T.ActionButton {
                        objectName: "reminderLater"
                        kind: "tonal"
                        text: page.screen.Button16.text
                        onClicked: page.screen.Button16Click()
                    }
                }
            }
        }
    }
}
