// The print data set of a batch: one record of named text fields and a
// barcode picture per prepared slip, read by the slip layout form.
#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>

struct TBolCampoImpressao {
    const char *nome;
    int tamanho;
};

class TBolDadosImpressao
{
public:
    // The text fields in their order, each with its width.
    static const QList<TBolCampoImpressao> &Campos();

    int Quantidade() const { return int(m_registros.size()); }
    // Empty for an unknown field.
    QString Texto(int registro, const QString &campo) const;
    const QImage &CodigoBarra(int registro) const { return m_registros.at(registro).codigoBarra; }

    // Values longer than their field are cut to it.
    void Acrescentar(const QHash<QString, QString> &valores, const QImage &codigoBarra);
    void Esvaziar() { m_registros.clear(); }

private:
    struct Registro {
        QHash<QString, QString> textos;
        QImage codigoBarra;
    };
    QList<Registro> m_registros;
};
