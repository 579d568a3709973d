import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// The coloured title bar every screen uses.
ToolBar {
    height: 56
    background: Rectangle { color: "#8e2443" }
}
