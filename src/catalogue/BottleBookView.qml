import QtQuick
import QtQuick.Controls
import Traminor as T

// The bottle book: wines with their stock in the list, the chosen wine's details, its
// analysis values as a block of figures, and its prices per price list.
T.CataloguePage {
    id: page
    required property T.BottleBookScreen screen

    catalogue: screen
    panel: screen.sidePanel
    list: screen.wineList
    heading: screen.caption
    subtitle: screen.articleNumberLabel.text
    fixedPitch: true
    iconName: "flaschenbuch"
    emptyText: "Noch keine Weine – Daten übertragen"
    chooseText: "Einen Wein aus der Liste wählen"
    listText: "Weine"
    onItemClicked: tag => screen.wineListItemClicked(tag)

    Grid {
        width: parent.width
        columns: 2
        columnSpacing: 16
        T.DetailValue {
            objectName: "articleNumberLabel"
            width: (parent.width - 16) / 2
            caption: page.screen.captions[0].text
            field: page.screen.articleNumberLabel
        }
        T.DetailValue {
            objectName: "bottleSizeLabel"
            width: (parent.width - 16) / 2
            caption: page.screen.captions[1].text
            field: page.screen.bottleSizeLabel
        }
    }
    T.DetailValue {
        objectName: "descriptionLabel"
        caption: page.screen.captions[2].text
        field: page.screen.descriptionLabel
        emphasis: true
    }
    // The analysis values.
    Rectangle {
        objectName: "analysis"
        width: parent.width
        height: analysis.height + 24
        color: page.style.tint
        radius: page.style.radius
        border.color: page.style.tintBorder
        Grid {
            id: analysis
            x: 12
            y: 12
            width: parent.width - 24
            columns: 2
            columnSpacing: 16
            rowSpacing: 10
            T.DetailValue {
                objectName: "sugarLabel"
                width: (parent.width - 16) / 2
                caption: page.screen.captions[3].text
                field: page.screen.sugarLabel
            }
            T.DetailValue {
                objectName: "acidLabel"
                width: (parent.width - 16) / 2
                caption: page.screen.captions[4].text
                field: page.screen.acidLabel
            }
            T.DetailValue {
                objectName: "alcoholLabel"
                width: (parent.width - 16) / 2
                caption: page.screen.captions[5].text
                field: page.screen.alcoholLabel
            }
            T.DetailValue {
                objectName: "so2Label"
                width: (parent.width - 16) / 2
                caption: page.screen.captions[6].text
                field: page.screen.so2Label
            }
        }
    }
    T.DetailValue {
        objectName: "bottlePriceLabel"
        caption: page.screen.captions[7].text
        field: page.screen.bottlePriceLabel
        money: true
    }
}
