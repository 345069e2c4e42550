// The NFC-e controller every caller creates: the issuing branch and its
// certificate, the loading of a sale into the note's data sets, the event
// store (eventos_nfce, through usp_IncEvento_Nfce), the issue of one sale
// from end to end and the consult-and-record of a note.
#pragma once

#include "nfce/documento/NFCe.h"

#include "frame/db/Ambiente.h"
#include "sales/documento/Venda.h"

class tNFCeDao : public tNFCe
{
public:
    // Loads the configured branch (IDESTABELECIMENTO) and sets the
    // component's CNPJ, state and certificate from it.
    tNFCeDao();

    // Prepares, signs and sends the sale's note; in contingency (no
    // connection, or a series kept apart from NFC-e) the signed note is
    // stored in the contingency folder instead. True when accepted or stored.
    bool ProcessarNFCe(int venda);
    void ConsultarESalvar(const QString &chave, int venda);

    // The sale as loaded for its note (its own document: the screens' one
    // is never touched).
    const tve_Venda &Venda() const { return documentoVenda_.venda; }
    const tMdlFilial &Filial() const { return filial_; }
    Currency TotalNota() const { return totais_.nota; }

protected:
    void CarregaDataSet(int venda) override;
    void GravarDadosEvento(int venda, const QString &registro, bool homologacao, const QString &chave,
                           const QString &protocolo, const QString &cStat, const QString &motivo,
                           const QString &numero, const QString &serie, const QDateTime &dataHora) override;

private:
    void CarregaIdentificacao();
    void CarregaEmitente();
    void CarregaDestinatario();
    void CarregaItens();
    void CarregaTotais();
    void CarregaPagamentos();
    // One payment group of the note: its kind (tPag), the description of
    // kind 99, whether it is a card and the card administrator's CNPJ.
    struct GrupoPagamento
    {
        QString tipo, descricao, cnpj;
        bool cartao = false;
        Currency valor;
    };
    static GrupoPagamento FormaDePagamento(const QString &especie, const QString &modalidade);
    // A stored contingency note fit to be sent again: the note of `chave`,
    // valid against the schema (when this workstation has it), its signature
    // and digest sound.
    bool NotaContingenciaIntegra(const QString &xml, const QString &chave) const;
    void Define(const char *campo, const QString &valor);

    tDaoFilial filial_;
    tve_Documento documentoVenda_;
    struct Totais
    {
        Currency baseIcms, icms, produtos, descontos, outros, nota, tributos, pis, cofins, fcp;
    } totais_;
};
