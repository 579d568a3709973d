import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Traminor as T

// The main tile screen: header with the sync switch, nine tiles, the reminder callout.
Page {
    id: page
    property T.TTRAPPMain screen


    Keys.onReleased: event => {
        if (event.key === Qt.Key_Back)
            event.accepted = page.screen.FormKeyUp(137)
    }

    header: T.HeaderBar {
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 4
            Row {
                visible: page.screen.Panel1.visible
                spacing: 4
                Layout.alignment: Qt.AlignVCenter
                Label {
                    text: page.screen.Label3.text
                    color: "white"
                    anchors.verticalCenter: parent.verticalCenter
                }
                BusyIndicator {
                    visible: page.screen.anisync.visible
                    running: page.screen.anisync.running
                    width: 32
                    height: 32
                }
                Switch {
                    checked: page.screen.swsync.checked
                    onToggled: {
                        page.screen.swsync.checked = checked
                        page.screen.swsyncClick()
                    }
                }
            }
            Label {
                text: page.screen.HeaderLabel.text
                color: "white"
                font.pixelSize: 20
                font.bold: true
                horizontalAlignment: Text.AlignHCenter
                Layout.fillWidth: true
            }
            ToolButton {
                objectName: "settingsButton"
                icon.source: "qrc:/qt/qml/Traminor/src/app/icons/settings.svg"
                icon.color: "white"
                onClicked: page.screen.Button14Click()
            }
            ToolButton {
                visible: page.screen.Button13.visible
                icon.source: "qrc:/qt/qml/Traminor/src/app/icons/close.svg"
                icon.color: "white"
                onClicked: page.screen.Button13Click()
            }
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
                    Material.background: "#f6eef0"
                    onClicked: page.screen.TileClick(index)
                    contentItem: ColumnLayout {
                        spacing: 6
                        Image {
                            source: "qrc:/qt/qml/Traminor/src/app/icons/" + page.screen.tileIcons[tile.index] + ".svg"
                            sourceSize.width: Math.min(56, tile.height * 0.45)
                            sourceSize.height: Math.min(56, tile.height * 0.45)
                            Layout.alignment: Qt.AlignHCenter
                        }
                        Label {
                            text: tile.modelData.text
                            font.pixelSize: 17
                            color: "#5a1428"
                            Layout.alignment: Qt.AlignHCenter
                        }
                    }
                }
            }
        }
    }

    // Reminder callout over the tiles.
    Pane {
        visible: page.screen.PTermin.visible
        anchors.centerIn: parent
        width: Math.min(parent.width - 24, 420)
        Material.elevation: 8
        ColumnLayout {
            anchors.fill: parent
            spacing: 8
            Label {
                text: page.screen.Label4.text
                font.bold: true
                font.pixelSize: 18
            }
            Label {
                text: page.screen.lName.text
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
            RowLayout {
                Button {
                    text: page.screen.Button15.text
                    onClicked: page.screen.Button15Click()
                }
                Label { text: page.screen.lbspater.text }
                ComboBox {
                    model: page.screen.cbspater.items
                    currentIndex: page.screen.cbspater.itemIndex
                    onActivated: index => page.screen.cbspater.itemIndex = index
                }
                Button {
                    text: page.screen.Button16.text
                    onClicked: page.screen.Button16Click()
                }
            }
        }
    }
}
