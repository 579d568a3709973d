import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// The wine-red title bar every screen uses, 56 px high. A tap anywhere on it that no
// button takes raises `tapped`.
ToolBar {
    id: bar
    signal tapped()
    // Names the tap on the bar for a screen reader; a bar whose tap does nothing
    // keeps it empty and stays out of the reader's way.
    property string accessibleName

    height: 56
    padding: 0
    Material.foreground: "white"
    background: Rectangle { color: "#8e2443" }

    // Below the screen's own row of title and buttons: the bar itself takes presses
    // before anything drawn behind it, so the area lives inside the content.
    MouseArea {
        objectName: "headerArea"
        Accessible.role: Accessible.Button
        Accessible.name: bar.accessibleName
        Accessible.ignored: bar.accessibleName.length === 0
        Accessible.onPressAction: bar.tapped()
        anchors.fill: parent
        onClicked: bar.tapped()
    }
}
