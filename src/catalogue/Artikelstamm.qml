import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Traminor as T

// The article master: the articles that are no wine in the list, the chosen article's
// details and its prices per price list.
T.CataloguePage {
    id: page
    required property T.TArtikelstamm screen

    catalogue: screen
    panel: screen.Multiview1
    list: screen.sgas
    heading: screen.caption
    // The heading names the article once one is chosen.
    subtitle: screen.Label1.text === screen.caption ? "" : screen.Label1.text
    iconName: "artikelstamm"
    emptyText: "Noch keine Artikel – Daten übertragen"
    chooseText: "Einen Artikel aus der Liste wählen"
    listText: "Artikel"
    onItemClicked: tag => screen.sgasItemClick(tag)

    T.DetailValue {
        objectName: "lartnr"
        caption: page.screen.captions[0].text
        field: page.screen.lartnr
    }
    T.DetailValue {
        objectName: "lbez"
        caption: page.screen.captions[1].text
        field: page.screen.lbez
        emphasis: true
    }
    Rectangle {
        objectName: "figures"
        color: page.style.tint
        radius: page.style.radius
        border.color: page.style.tintBorder
        implicitHeight: figures.implicitHeight + 24
        Layout.fillWidth: true
        GridLayout {
            id: figures
            anchors.fill: parent
            anchors.margins: 12
            columns: 3
            columnSpacing: 16
            T.DetailValue {
                objectName: "lppfl"
                caption: page.screen.captions[2].text
                field: page.screen.lppfl
                money: true
                Layout.preferredWidth: 1
            }
            T.DetailValue {
                objectName: "lmw"
                caption: page.screen.captions[3].text
                field: page.screen.lmw
                Layout.preferredWidth: 1
            }
            T.DetailValue {
                objectName: "lflgr"
                caption: page.screen.captions[4].text
                field: page.screen.lflgr
                money: true
                Layout.preferredWidth: 1
            }
        }
    }
}
