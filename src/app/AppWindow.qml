import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Traminor as T

// The one app window: the main tile screen at the bottom, every open screen stacked
// above it (front-most last), and the message/question dialog on top.
ApplicationWindow {
    id: window

    required property T.TTRAPPMain mainScreen
    required property T.ScreenStack screens
    required property T.DialogQueue dialogs

    width: 400
    height: 800
    visible: true
    title: mainScreen.caption
    Material.theme: Material.Light
    Material.accent: "#8e2443"
    Material.primary: "#8e2443"

    onWidthChanged: mainScreen.FormResize(width, height)
    onHeightChanged: mainScreen.FormResize(width, height)
    Component.onCompleted: mainScreen.FormResize(width, height)

    T.Traminor7AppMain {
        anchors.fill: parent
        screen: window.mainScreen
        focus: window.screens.count === 0
    }

    Repeater {
        model: window.screens
        delegate: Loader {
            id: loader
            required property int index
            required property T.Screen screen
            required property url viewUrl
            anchors.fill: parent
            z: index + 1
            visible: index === window.screens.count - 1
            focus: visible
            Component.onCompleted: setSource(viewUrl, { screen: screen })
            Keys.onBackPressed: window.screens.CloseTop()
        }
    }

    // While a load, a return or a sync pass runs, taps go nowhere; the screen below
    // still repaints its progress.
    Rectangle {
        id: busyOverlay
        objectName: "busyOverlay"
        anchors.fill: parent
        z: 900
        visible: window.mainScreen.context.busy
        color: "#33000000"
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            preventStealing: true
            onPressed: mouse => mouse.accepted = true
            onWheel: wheel => wheel.accepted = true
        }
        BusyIndicator {
            anchors.centerIn: parent
            running: busyOverlay.visible
        }
    }

    Dialog {
        id: dialog
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 480)
        modal: true
        closePolicy: Popup.NoAutoClose
        visible: window.dialogs.pending
        title: window.dialogs.question ? "Frage" : "TRAMINOR7 APP"
        z: 1000
        contentItem: Label {
            text: window.dialogs.text
            wrapMode: Text.Wrap
            font.pixelSize: 16
        }
        footer: DialogButtonBox {
            Button {
                text: window.dialogs.question ? "Ja" : "OK"
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
                onClicked: window.dialogs.Answer(true)
            }
            Button {
                visible: window.dialogs.question
                text: "Nein"
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
                onClicked: window.dialogs.Answer(false)
            }
        }
    }
}
