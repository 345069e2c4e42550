// Sales campaigns: a period, the salespeople who take part and the
// products with a target quantity and a prize per unit, customisable per
// salesperson; and the apuration of what each salesperson sold less what
// came back. Widget-free: the entry screen edits a CampanhaVendas and saves
// it here; the consult prints the apuration's statement.
#pragma once

#include "frame/db/DataSet.h"

#include "frame/core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

struct PersonalizacaoCampanha
{
    qint64 vendor = 0;
    bool ativo = true;
    Currency meta, premio;
};

struct ItemCampanha
{
    qint64 codprod = 0;
    QString nome, un;
    Currency meta, premio;
    bool ativo = true;
    QList<PersonalizacaoCampanha> personalizacoes;
};

struct VendedorCampanha
{
    qint64 codigo = 0;
    QString nome;
};

// The entry screen's work list. A product or a customisation taken out
// stays in the list inactive; only active ones are saved.
class CampanhaVendas
{
public:
    qint64 codigo = 0;          // 0 until saved
    QDate emissao, dt1, dt2;
    QString descricao, obs, posicao;
    QList<VendedorCampanha> vendedores;
    QList<ItemCampanha> itens;

    // The product's index, appending an active entry when it is missing.
    int SeekCodItem(qint64 codprod);
    // The salesperson's customisation of the product at `item`, -1 when none.
    int SeekCodVendorDoItem(int item, qint64 vendor) const;
    // The refusal, empty when added.
    QString incluiVendedor(qint64 codigo, const QString &nome);
    QString incluiItem(qint64 codprod, const QString &nome, const QString &un, Currency meta, Currency premio);
    // Inactive with target and prize 0 and no customisations.
    void removeItem(qint64 codprod);
    // Out of the list; its customisations inactive with target and prize 0.
    void removeVendedor(qint64 vendor);
    // The salesperson's own target and prize of a product, or back to the
    // product's defaults (`padrao`).
    void personaliza(qint64 codprod, qint64 vendor, bool padrao, Currency meta, Currency premio);
    // The active customisation, nullptr when none.
    const PersonalizacaoCampanha *personalizacao(qint64 codprod, qint64 vendor) const;
    bool temItem(qint64 codprod) const;
};

// Saves the whole campaign in one transaction (its rows deleted and written
// again under the same number; a new one takes the next "VNDCAMP" number)
// with position "F" and returns its number. "Não é possível
// finalizar.\nRegistro não encontrado." without salespeople.
qint64 GravaCampanha(CampanhaVendas &c, int usuario);
CampanhaVendas CarregaCampanha(qint64 codigo);

// The campaigns entered in a period.
QString ConsultaCampanhas();
// Builds the sold ("ve") and returned ("dv") work tables of the campaign's
// period and returns the apuration statement (bind :c = the campaign).
QString ApuracaoCampanha(qint64 codigo, QDate &dt1, QDate &dt2);
QString TituloApuracaoCampanha(qint64 codigo, const QDate &dt1, const QDate &dt2);

// The apuration's rows (ApuracaoCampanha run with the campaign bound) into
// `q`; how many.
int AbreApuracaoCampanha(qint64 codigo, QDate &dt1, QDate &dt2, TQuery &q);
// The salespeople not inactive (codigo, nome), by name: "Todos" of the entry.
void VendedoresAtivosCampanha(TQuery &q);
// The product's name and unit (trimmed); false when there is no such product.
bool ProdutoDaCampanha(qint64 codigo, QString &nome, QString &un);
