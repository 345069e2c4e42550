// The NFC-e document writer: holds one note in the part data sets while it is
// filled (note parts, then each item), and writes it as the unsigned infNFe of
// its layout version. One class per layout, each writing as the Part of its
// layout says; the newest, Tnfc_pl009_NFCe, writes version "4.00".
#pragma once

#include "nfce/component/nfcNFCeDataSet.h"
#include "nfce/component/nfcNFCeType.h"

#include <QList>

namespace nfc {

class TnfcNFCeCustomDataSet : public TnfcXMLDataSetNFCe
{
public:
    ~TnfcNFCeCustomDataSet() override = default;

    TVersaoEsquema Layout() const { return layout_; }
    virtual QString ClassName() const = 0;

    // The converted notes, one entry each. Assigning hands the list over.
    QStringList &LoteNFCe() { return *lote_; }
    void SetLoteNFCe(std::unique_ptr<QStringList> lista);
    TEstadoRegistro State() const { return estado_; }
    TEstadoRegistro StateItem() const { return estadoItem_; }
    const QList<TXmlDataSetNFCe *> &ListaNota() const { return listaNota_; }
    const QList<TXmlDataSetNFCe *> &ListaItem() const { return listaItem_; }

    void CarregarDicionario() override;
    void LerAtributosCampo(const QXmlStreamAttributes &no, TXmlFieldNFCe *campo) override;

    virtual void IniciarNota();
    virtual void IniciarItem();
    virtual void GravarItem();
    virtual void GravarNota();
    void ConferirDicionario() const;

    // The whole note: infNFe and, from pl_008g on, the supplement.
    virtual QString ConverterAuto();

    // Group writers.
    virtual QString ConvPartA();
    virtual QString ConvPartB();
    virtual QString ConvPartC();
    virtual QString ConvPartE();
    virtual QString ConvPartD();
    virtual QString ConvPartF();
    virtual QString ConvPartG();
    virtual QString ConvPartItens();
    virtual QString ConvPartJ();
    virtual QString ConvPartMed();
    virtual QString ConvPartL();
    virtual QString ConvPartL1();
    virtual QString ConvPartN();
    virtual QString ConvPartO();
    virtual QString ConvPartP();
    virtual QString ConvPartQ();
    virtual QString ConvPartR();
    virtual QString ConvPartS();
    virtual QString ConvPartT();
    virtual QString ConvPartU();
    virtual QString ConvPartV();
    virtual QString ConvPartI();
    virtual QString ConvPartW();
    virtual QString ConvPartX();
    virtual QString ConvPartY();
    virtual QString ConvPartZ();
    virtual QString ConvPartRef();
    virtual QString ConvExporta();
    virtual QString ConvPartDetExport();
    virtual QString ConvPartExportInd();
    virtual QString ConvPartAutXML();
    virtual QString ConvPartPag();
    virtual QString ConvPartM();
    virtual QString ConvPartYA();
    virtual QString ConvPartZX();
    virtual QString ConvPartICMSUFDest();
    virtual QString ConvPartI80();
    virtual QString ConvPartK();
    virtual QString ConvPartYA01();
    virtual QString ConvPartZD();

    QString ConvPartDI();
    QString ConvPartAdi();
    QString ConvPartObsCont();
    QString ConvPartObsFisco();
    QString ConvPartProcRef();
    QString ConvPartCompra();
    QString ConvPartCana();

protected:
    explicit TnfcNFCeCustomDataSet(TVersaoEsquema layout);
    virtual void AddDataSetsListaNFE();
    virtual void AddDataSetsListaItemNFCe();
    virtual void MapeaDataSetsParaPropriedades();

    // The part's fields over `nomes`, in order.
    QString Campos(const char *parte, const QStringList &nomes) const;
    // Each record of the part, from the first: `corpo` gives its text.
    template <class Fn> QString ParaCadaRegistro(const char *parte, Fn corpo);
    // Each record of the part as the group `tag`: its fields, then what
    // `filhos()` writes for it; nothing for a record without fields.
    template <class Fn> QString GruposComFilhos(const char *parte, const QString &tag, Fn filhos);

    TXmlDataSetNFCe *A = nullptr, *B = nullptr, *C = nullptr, *D = nullptr, *E = nullptr, *F = nullptr,
                    *G = nullptr, *H = nullptr, *I = nullptr, *J = nullptr, *K = nullptr, *L = nullptr,
                    *M = nullptr, *N = nullptr, *O = nullptr, *P = nullptr, *Q = nullptr, *R = nullptr,
                    *S = nullptr, *T = nullptr, *U = nullptr, *V = nullptr, *W = nullptr, *X = nullptr,
                    *Y = nullptr, *Z = nullptr, *ICMSUFDest = nullptr;

private:
    TVersaoEsquema layout_;
    std::unique_ptr<QStringList> lote_;
    TEstadoRegistro estado_ = dsInactive;
    TEstadoRegistro estadoItem_ = dsInactive;
    QList<TXmlDataSetNFCe *> listaNota_;
    QList<TXmlDataSetNFCe *> listaItem_;
};

#define NFC_LEIAUTE(Nome, Base, Versao)                                  \
    class Nome : public Base                                             \
    {                                                                    \
    public:                                                              \
        Nome() : Base(Versao) {}                                         \
        QString ClassName() const override { return QStringLiteral(#Nome); } \
                                                                         \
    protected:                                                           \
        explicit Nome(TVersaoEsquema v) : Base(v) {}                     \
    };

// The layouts, each writing as its predecessor save what its layout changed.
NFC_LEIAUTE(TnfcDS_pl006n_NFCe, TnfcNFCeCustomDataSet, pl_006n)
NFC_LEIAUTE(TnfcDS_pl007a_NFCe, TnfcDS_pl006n_NFCe, pl_007a)
NFC_LEIAUTE(TnfcDS_pl008a_NFCe, TnfcDS_pl007a_NFCe, pl_008a)
NFC_LEIAUTE(Tnfc_pl008b_NFCe, TnfcDS_pl008a_NFCe, pl_008b)
NFC_LEIAUTE(Tnfc_pl008c_NFCe, Tnfc_pl008b_NFCe, pl_008c)
NFC_LEIAUTE(Tnfc_pl008d_NFCe, Tnfc_pl008c_NFCe, pl_008d)
NFC_LEIAUTE(Tnfc_pl008e_NFCe, Tnfc_pl008d_NFCe, pl_008e)
NFC_LEIAUTE(Tnfc_pl008f_NFCe, Tnfc_pl008e_NFCe, pl_008f)
NFC_LEIAUTE(Tnfc_pl008g_NFCe, Tnfc_pl008f_NFCe, pl_008g)
NFC_LEIAUTE(Tnfc_pl008h_NFCe, Tnfc_pl008g_NFCe, pl_008h)
NFC_LEIAUTE(Tnfc_pl009_NFCe, Tnfc_pl008h_NFCe, pl_009)

#undef NFC_LEIAUTE

} // namespace nfc
