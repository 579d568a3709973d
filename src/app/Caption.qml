import QtQuick
import QtQuick.Controls

// The small heading above a value: 13 px, dark grey (6.7:1 against white).
Label {
    color: "#5c5c5c"
    font.pixelSize: 13
    elide: Text.ElideRight
}
