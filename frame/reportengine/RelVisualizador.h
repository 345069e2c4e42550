// Preview window of a laid-out report: page navigation, zoom, print and PDF.
// Built without showing it, so tests can drive it offscreen; RelVisualiza
// shows it modally for the program.
#pragma once

#include "frame/reportengine/Relatorio.h"
#include <QDialog>
#include <functional>

class QLabel;
class QComboBox;
class QScrollArea;
class QPushButton;

class RelVisualizador : public QDialog {
    Q_OBJECT
public:
    explicit RelVisualizador(RelDocumento doc, QString impressora = {}, QWidget *parent = nullptr);

    const RelDocumento &documento() const { return m_doc; }
    int pagina() const { return m_pagina; }      // 0-based
    double zoom() const { return m_zoom; }       // 1.0 = real size
    QString textoPosicao() const;                 // "Página 1 de 3"
    QImage imagemAtual() const { return m_imagem; }
    QString ultimoErro() const { return m_erro; }

    // Where a failed print or save is told; the frame routes it to its message
    // sink. Without one, a warning box captioned "Atenção".
    using FuncaoAviso = std::function<void(QWidget *, const QString &)>;
    static void defineAviso(FuncaoAviso aviso);

public slots:
    void irParaPagina(int pagina);               // clamped to the document
    void primeira() { irParaPagina(0); }
    void anterior() { irParaPagina(m_pagina - 1); }
    void proxima() { irParaPagina(m_pagina + 1); }
    void ultima() { irParaPagina(m_doc.quantidadePaginas() - 1); }
    void setZoom(double zoom);                    // clamped to 0.25 .. 4
    bool salvarPdf(const QString &caminho);       // false with ultimoErro() set; no box
    void imprimir();                              // printer dialog on the chosen printer
    void salvarPdfComo();                         // asks the file name; shows failures

private:
    void atualiza();

    RelDocumento m_doc;
    QString m_impressora;
    QString m_erro;
    int m_pagina = 0;
    double m_zoom = 1.0;
    QImage m_imagem;
    QLabel *m_folha = nullptr;
    QLabel *m_posicao = nullptr;
    QComboBox *m_zoomBox = nullptr;
    QScrollArea *m_rolagem = nullptr;
    QPushButton *m_primeira = nullptr, *m_anterior = nullptr, *m_proxima = nullptr, *m_ultima = nullptr;
};

// Shows the preview modally; returns when the user closes it.
void RelVisualiza(const RelDocumento &doc, const QString &impressora = {}, QWidget *parent = nullptr);
