import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Traminor as T

// The one app window: the main tile screen at the bottom, every open screen stacked
// above it (front-most last), and the message/question dialog on top.
ApplicationWindow {
    id: window

    required property T.MainScreen mainScreen
    required property T.ScreenStack screens
    required property T.DialogQueue dialogs

    width: 400
    height: 800
    visible: true
    title: mainScreen.caption
    Material.theme: Material.Light
    Material.accent: "#8e2443"
    Material.primary: "#8e2443"
    // Captions are shown as written, "Historie des Kunden" and not in capitals, in
    // every control of every screen and dialog.
    font.capitalization: Font.MixedCase

    // Closing the window ends the app: a screen holding unsaved input asks first.
    onClosing: (close) => { close.accepted = mainScreen.ConfirmExit() }
    onWidthChanged: mainScreen.layOut(width, height)
    onHeightChanged: mainScreen.layOut(width, height)
    Component.onCompleted: {
        mainScreen.layOut(width, height)
        showNextDialog()
    }

    T.MainView {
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

    // Shows the message or question in front of the queue. The dialog keeps the text
    // and serial it opened with: while it closes, the queue already holds the next
    // entry, and that one opens only once this one is gone.
    function showNextDialog() {
        if (!window.dialogs.pending || dialog.visible || dialog.closing)
            return
        dialog.shownText = window.dialogs.text
        dialog.shownQuestion = window.dialogs.question
        dialog.shownSerial = window.dialogs.serial
        dialog.open()
    }
    Connections {
        target: window.dialogs
        function onCurrentChanged() {
            // Answered from code (a test, a tour): the box on screen goes too.
            if (dialog.visible && !dialog.closing && window.dialogs.serial !== dialog.shownSerial)
                dialog.close()
            window.showNextDialog()
        }
    }

    Dialog {
        id: dialog
        objectName: "dialog"
        property string shownText
        property bool shownQuestion
        property int shownSerial: 0
        property bool closing: false

        parent: Overlay.overlay
        width: Math.min(parent.width - 32, 480)
        x: Math.round((parent.width - width) / 2)
        y: Math.round((parent.height - height) / 2)
        modal: true
        closePolicy: Popup.NoAutoClose
        title: shownQuestion ? "Frage" : "TRAMINOR7 APP"
        // Named by its title also when the title never changes (a message first).
        Binding {
            target: dialog.background.parent
            property: "Accessible.name"
            value: dialog.title
        }
        // A plain frame: the style's shadow needs shaders the software renderer lacks.
        background: Rectangle {
            color: "white"
            radius: 4
            border.color: "#c9c9c9"
        }
        contentItem: Label {
            objectName: "dialogText"
            text: dialog.shownText
            wrapMode: Text.Wrap
            font.pixelSize: 16
        }
        footer: DialogButtonBox {
            Button {
                objectName: "dialogYes"
                text: dialog.shownQuestion ? "Ja" : "OK"
                flat: true
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            }
            Button {
                objectName: "dialogNo"
                visible: dialog.shownQuestion
                text: "Nein"
                flat: true
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            }
        }
        onAccepted: { closing = true; window.dialogs.AnswerShown(shownSerial, true) }
        onRejected: { closing = true; window.dialogs.AnswerShown(shownSerial, false) }
        onAboutToHide: closing = true
        // Opening again from inside the closed signal is undone by the rest of the close.
        onClosed: {
            closing = false
            Qt.callLater(window.showNextDialog)
        }
    }
}
