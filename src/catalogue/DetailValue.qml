import QtQuick
import QtQuick.Controls
import Traminor as T

// One value of the catalogue details: its caption above it, the value in the size the
// settings ask for; money as money, the description larger, bold and wrapped.
Column {
    id: detail
    required property T.Label field
    property string caption
    property bool money: false
    property bool emphasis: false
    readonly property T.Style style: T.Style {}

    width: parent ? parent.width : 0
    spacing: 1
    T.Caption {
        width: parent.width
        text: detail.caption
    }
    Label {
        objectName: "value"
        width: parent.width
        text: detail.money ? detail.style.money(detail.field.text) : detail.field.text
        color: detail.style.text
        font.pointSize: (detail.field.fontSize > 0 ? detail.field.fontSize : 12) + (detail.emphasis ? 4 : 0)
        font.bold: detail.emphasis
        wrapMode: detail.emphasis ? Text.Wrap : Text.NoWrap
        elide: detail.emphasis ? Text.ElideNone : Text.ElideRight
    }
}
