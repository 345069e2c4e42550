/*
 * Keeps the sale being edited in memory and applies the rules for its customer, plan, items and
 * totals. Most functions take the document as an argument, while the plan change and the final
 * item checks work on the single module-level document, which the global references also expose.
 * ve_NovaVenda must come first; part loaders then fill the header, ve_IncluiItem and
 * ve_CancelaItem change the list, and ve_AtualizaTotais recomputes the sums. Dialogs are reached
 * through registered callbacks, so this code needs no screen of its own.
 */
#include "sales/documento/Venda.h"

#include "frame/config/Config.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "finance/rotinas/UnitFuncoesFinanc.h"
#include "stock/posting/ItemCorrente.h"
#include "stock/posting/Lotes.h"

namespace {

// The one document shared by the screens. It is defined before the references below, which bind to
// its fields during start-up.
tve_Documento documento;
LiberacaoSupervisorVenda liberacao;
EscolhaPlano escolhaPlano;
PrecoPlano precoPlano;
DialogoLiberacaoItens dialogoLiberacao;
DialogoFuncionariosItem dialogoFuncionarios;

QString txt(const TQuery &q, const char *campo) { return q.FieldByName(QLatin1String(campo)).AsString().trimmed(); }
int inteiro(const TQuery &q, const char *campo) { return q.FieldByName(QLatin1String(campo)).AsInteger(); }
Currency moeda(const TQuery &q, const char *campo) { return q.FieldByName(QLatin1String(campo)).AsCurrency(); }
// Flags are stored as text: just "1" is true, so blank, NULL or "S" reads as false.
bool um(const TQuery &q, const char *campo) { return txt(q, campo) == QLatin1String("1"); }

// A setting read straight from the file, as a percentage ("2,5" or "2.5").
Currency configPercentual(const QString &chave) { return LeConfigDecimal(chave); }

// Pads to three digits for messages: 7 becomes 007, while 1234 is left whole.
QString seq3(int seq) { return QStringLiteral("%1").arg(seq, 3, 10, QLatin1Char('0')); }

Currency r2(Currency v) { return v.rounded(2); }

} // namespace

// These references are aliases, not copies: writing to one changes the shared document at once,
// and a reset of the document shows through them. A function given another tve_Documento must use
// its argument d, or it would alter the wrong sale.
bool &ve_ItemSemChecagem = documento.itemSemChecagem;
bool &ve_CarregandoDocumento = documento.carregandoDocumento;
int &ve_DavSubstituido = documento.davSubstituido;
int &ve_QtdItens = documento.qtdItens;
Currency &ve_QuantTotal = documento.quantTotal;
Currency &ve_LimDescVnd = documento.limDescVnd;
Currency &ve_LimDescItemFilial = documento.limDescItemFilial;
Currency &ve_LimDescPlano = documento.limDescPlano;
Currency &ve_LimDescSupPlano = documento.limDescSupPlano;
Currency &ve_LimDescItemPlano = documento.limDescItemPlano;
Currency &ve_LimDescItemSubgrupo = documento.limDescItemSubgrupo;
int &codTabelaPrecoAtiva = documento.codTabelaPrecoAtiva;
bool &ve_ReprecoPlano = documento.reprecoPlano;
// Unlike its neighbours this is a plain global and not part of the document, so ve_NovaVenda does
// not reset it. It switches on the subgroup limit in checaDescontoItem.
bool LimiteDescItemAtivo = false;

tve_Documento &ve_Documento() { return documento; }
tve_Venda &ve_Venda() { return documento.venda; }
tve_LoteCorrente &ve_LoteCorrente() { return documento.loteCorrente; }

void SetLiberacaoSupervisorVenda(LiberacaoSupervisorVenda f) { liberacao = std::move(f); }
// With no callback registered the answer is 0, which callers treat as a refusal; a positive result
// is the code of the supervisor who agreed.
int ve_LiberacaoSupervisor(const QString &mensagem) { return liberacao ? liberacao(mensagem) : 0; }

// Takes both callbacks together: the first picks a plan, the second prices an item under it.
// Passing empty functions unregisters them.
void SetEscolhaPlanoVenda(EscolhaPlano escolha, PrecoPlano preco)
{
    escolhaPlano = std::move(escolha);
    precoPlano = std::move(preco);
}

// ---- reset -------------------------------------------------------------------

void ve_NovaVenda(tve_Documento &d)
{
    d.carregandoDocumento = false;
    d.davSubstituido = 0;
    // Code 0 makes each of these loaders clear its part and return without a query.
    ve_CarregaCliente(d, 0);
    ve_CarregaReptante(d, 0);
    ve_CarregaItemSe(d, 0);
    ve_CarregaVendedor(d, SessaoAtual().vendedorUsuario);

    int plano = 0;
    if (tConfig::AtTabPreco()) {
        // A missing or unusable default table only produces a notice; the sale starts with plan 0,
        // and ve_IncluiItem then refuses items until a plan is chosen.
        plano = StrToInt2(LeConfig(QStringLiteral("AtCodDefaultTabela")));
        if (plano < 1) {
            MsgNotifica(QStringLiteral("Selecione a tabela de preço para iniciar."));
            plano = 0;
        }
    }
    // Called for plan 0 as well, because it also resets the discount limits and reads the shop's
    // own from the settings.
    ve_CarregaPlano(d, plano);

    tve_Venda &v = d.venda;
    // A new document starts from nothing of the previous one: freight,
    // change, delivery data, reason and the operation's blocks included.
    v.davOp = tve_DavOp();
    v.posicao = QStringLiteral("A");
    v.emissao = QDateTime::currentDateTime();
    v.codFil = SessaoAtual().codFilial;
    v.nParcelas = 1;
    v.pagtoDn = true;
    v.pagtoTk = v.pagtoCr = v.pagtoCh = v.pagtoCt = v.pagtoCc = v.pagtoBo = false;
    v.codigo = v.codOff = v.comanda = 0;
    v.dtValid = QDateTime();
    v.dependente = v.codSup = v.codUser = 0;
    v.entrada = Currency(0);
    v.parcela = 0;
    v.entrega = false;
    v.dtEntrega = QDateTime();
    v.previsto = QDateTime();
    v.ecfCod = v.ecfCoo = v.ecfCcf = 0;
    v.produc = 0;
    v.vinculado = 0;
    v.valorBruto = v.valorItens = v.valorTotal = v.valorDescPlano = v.percDescItens = v.descAcres = Currency(0);
    v.nfceNum = v.nfceSer = 0;
    v.codPedWeb = v.codPedAfv = 0;
    v.operacao.clear();
    v.tipo.clear();
    v.obs.clear();
    v.obsNf.clear();
    v.flagVndOrig.clear();
    v.nfceChave.clear();
    v.condicao.clear();
    v.frete = Currency(0);
    v.troco = Currency(0);
    v.dtPrevEntrega = QDateTime();
    v.dtStatus = QDateTime();
    v.nomeSup.clear();
    v.cancelado.clear();
    v.motivo.clear();
    v.dadosEntrega = tve_Entrega();
    v.estoque = tConfig::EST_QUANTLOC() ? QStringLiteral("00") : QStringLiteral("L");
    v.itens.clear();
    d.qtdItens = 0;
    d.quantTotal = Currency(0);
    // Items copy the current batch when they are added, so one left over from the previous sale
    // would end up on the first new item.
    d.loteCorrente = tve_LoteCorrente();
}

// ---- part loaders ----------------------------------------------------------------

void ve_CarregaCliente(tve_Documento &d, int codigo)
{
    // Cleared before the query, so a customer that is not found leaves an empty record and not the
    // previous customer's data.
    d.venda.cliente = tve_Pessoa();
    if (codigo == 0) return;
    TQuery q;
    SQL_Consulta(QStringLiteral(
                     "SELECT c.nome, c.posicao, c.limite, c.at_banco, c.at_funario, c.segto, c.cpfcgc, c.planove, "
                     "c.endereco, c.numero, c.bairro, c.complem, c.cep, c.fone1, c.codfilnf, s.nome AS segtonome, "
                     "d.uf, d.ibge, d.nome AS cidnome FROM cliente c LEFT JOIN clisegto s ON s.codigo = c.segto "
                     "LEFT JOIN cidades d ON d.codigo = c.municipio WHERE c.codigo = :c"),
                 {{QStringLiteral("c"), codigo}}, &q, 60);
    // Nothing after this line tests for an empty result; the loader depends on the abort leaving
    // the function.
    if (q.IsEmpty()) MsgAlertaAborta(QStringLiteral("Cliente cód. %1 não encontrado.").arg(codigo));
    tve_Pessoa &p = d.venda.cliente;
    p.codigo = codigo;
    p.nome = q.FieldByName(QStringLiteral("nome")).DisplayText().trimmed();
    p.bloqueado = txt(q, "posicao") == QLatin1String("B");
    p.limite = moeda(q, "limite");
    p.banco = inteiro(q, "at_banco");
    p.funario = inteiro(q, "at_funario");
    p.segto = inteiro(q, "segto");
    p.segtoNome = txt(q, "segtonome");
    p.cpfCgc = txt(q, "cpfcgc");
    p.planove = inteiro(q, "planove");
    p.endereco = txt(q, "endereco");
    // Nine digits at most keep the number within an int, whose limit is 2,147,483,647. Text that
    // leaves no digits gives 0.
    p.numero = soNumero(txt(q, "numero")).left(9).toInt();
    p.bairro = txt(q, "bairro");
    p.complemento = txt(q, "complem");
    p.cep = txt(q, "cep");
    p.fone1 = txt(q, "fone1");
    p.uf = txt(q, "uf");
    p.ibge = inteiro(q, "ibge");
    p.cidade = txt(q, "cidnome");
    // The invoicing branch matters only with the wholesale module and several branches; 0 stands
    // for none in the other cases.
    p.codFilNf = tConfig::MODATACADO() && SessaoAtual().variasFiliais ? inteiro(q, "codfilnf") : 0;
    TQuery c;
    // Adds up the open balance of the customer's credits in position 'AB'.
    SQL_Consulta(QStringLiteral("SELECT SUM(valorab) AS v FROM credito WHERE resp = :c AND posicao = 'AB'"),
                 {{QStringLiteral("c"), codigo}}, &c, 60);
    p.creditoAberto = c.IsEmpty() ? Currency(0) : moeda(c, "v");
    // the credit look-up the order screens show is theirs alone
    if (&d == &documento) ChecarCreditoCliente(codigo);
}

// An unknown seller is not fatal, unlike an unknown customer: the user is warned and the document
// goes on with an empty seller, code 0. The inactive flag is only recorded here; acting on it is
// left to the caller.
void ve_CarregaVendedor(tve_Documento &d, int codigo)
{
    d.venda.vendedor = tve_Vendor();
    if (codigo == 0) return;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codigo, nome, inativo FROM at_funario WHERE codigo = :c"),
                 {{QStringLiteral("c"), codigo}}, &q, 60);
    if (q.IsEmpty()) {
        MsgAlerta(QStringLiteral("Vendedor cód. %1 não encontrado.").arg(codigo));
        return;
    }
    d.venda.vendedor.codigo = codigo;
    d.venda.vendedor.nome = txt(q, "nome");
    d.venda.vendedor.inativo = um(q, "inativo");
}

// An unknown code is ignored without a message, leaving an empty record with code 0.
void ve_CarregaReptante(tve_Documento &d, int codigo)
{
    d.venda.reptante = tve_Reptante();
    if (codigo == 0) return;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codigo, nome FROM cliente WHERE codigo = :c"), {{QStringLiteral("c"), codigo}},
                 &q, 60);
    if (q.IsEmpty()) return;
    d.venda.reptante.codigo = codigo;
    d.venda.reptante.nome = txt(q, "nome");
}

// Behaves like ve_CarregaReptante for a code that is not found: no message and an empty record.
// The notes are cut to 3000 characters.
void ve_CarregaItemSe(tve_Documento &d, int codigo)
{
    d.venda.itemSe = tve_ItemSe();
    if (codigo == 0) return;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT * FROM itemse WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, &q, 60);
    if (q.IsEmpty()) return;
    tve_ItemSe &s = d.venda.itemSe;
    s.codigo = codigo;
    s.modelo = txt(q, "modelo");
    s.fabricante = txt(q, "fabricante");
    s.cor = txt(q, "cor");
    s.placa = txt(q, "placa");
    s.chassi = txt(q, "chassi");
    s.ano = inteiro(q, "ano");
    s.nascimento = q.FieldByName(QStringLiteral("nascimento")).AsDateTime();
    s.obs = txt(q, "obs").left(3000);
    s.pessoa = inteiro(q, "pessoa");
    s.codItemSeTipo = inteiro(q, "coditemsetipo");
}

// There is no shortcut for code 0 here: it is looked up like any other and aborts when absent. To
// clear the operation, assign an empty tve_DavOp as ve_NovaVenda does.
void ve_CarregaDavOp(tve_Documento &d, int codigo)
{
    tve_DavOp &o = d.venda.davOp;
    o = tve_DavOp();
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT d.*, e.codigo AS relat FROM davop d LEFT JOIN etiq_cad e "
                                "ON e.codigo = d.codrelat AND e.tabela = 'D' WHERE d.codigo = :c"),
                 {{QStringLiteral("c"), codigo}}, &q, 60);
    if (q.IsEmpty()) MsgAlertaAborta(QStringLiteral("Falha ao carregar Operação de DAV do Código %1.").arg(codigo));
    o.codigo = codigo;
    o.nome = txt(q, "nome");
    o.usaLote = um(q, "lote");
    // A stored 0, or a blank read as 0, means treatment 1, so later code does not meet a 0 here.
    o.tratEstoque = inteiro(q, "tratestoque") == 0 ? 1 : inteiro(q, "tratestoque");
    o.bloqVencido = um(q, "bloqvencido");
    o.bloqBloqueado = um(q, "bloqbloqueado");
    o.bloqEntrega = um(q, "bloqentrega");
    o.usaValidade = um(q, "dtvalid");
    o.diasValid = inteiro(q, "diasvalid");
    // Taken from the joined etiq_cad row and not from codrelat, so a report that is gone, or that
    // belongs to another kind, is not carried over.
    o.codRelat = inteiro(q, "relat");
}

// Loads the plan and rebuilds the discount limits, which are kept as negative percentages: a
// setting of 5 becomes -5. The plan's own figures go through abs first, so the sign typed in the
// table makes no difference. It also overwrites the sale's condition and number of instalments,
// but does not touch items or totals.
void ve_CarregaPlano(tve_Documento &d, int codigo)
{
    d.venda.plano = tve_Plano();
    d.limDescVnd = d.limDescItemFilial = d.limDescPlano = d.limDescSupPlano = d.limDescItemPlano =
        d.limDescItemSubgrupo = Currency(0);
    const Currency maxVnd = configPercentual(QStringLiteral("PdvDescMaxVnd"));
    d.limDescVnd = -maxVnd.abs();
    // The item limit is read only when the sale limit is not zero; otherwise it stays at 0, which
    // checaDescontoItem takes as no discount allowed.
    if (!maxVnd.isZero()) d.limDescItemFilial = -configPercentual(QStringLiteral("PdvDescMaxItem")).abs();
    // Must stay below the lines that read the settings, since a sale without a plan still needs
    // the shop's limits.
    if (codigo == 0) return;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT * FROM at_planove WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}, &q, 60);
    if (q.IsEmpty()) MsgAlertaAborta(QStringLiteral("Plano de Venda do código %1 não encontrado.").arg(codigo));
    tve_Plano &p = d.venda.plano;
    p.codigo = codigo;
    p.nome = txt(q, "nome");
    p.modalidade = txt(q, "modalidade");
    p.diasPrazo = inteiro(q, "diasprazo");
    // A plan stored with 0 instalments counts as 1, which protects later code that divides by the
    // number.
    p.nParcelas = std::max(1, inteiro(q, "nparcelas"));
    p.nDiasParc = inteiro(q, "ndiasparc");
    p.prefixoRec = txt(q, "prefixorec");
    p.tabPreco = um(q, "tabpreco");
    p.nParcSup = inteiro(q, "nparcsup");
    p.entrada = moeda(q, "entrada");
    p.descAcresI = moeda(q, "descacresi").abs();
    p.descMaxI = moeda(q, "descmaxi").abs();
    p.descMaxP = moeda(q, "descmaxp").abs();
    p.descMaxSup = moeda(q, "descmaxsup").abs();
    p.dn = um(q, "dn");
    p.tk = um(q, "tk");
    p.cr = um(q, "cr");
    p.ch = um(q, "ch");
    p.ct = um(q, "ct");
    p.cc = um(q, "cc");
    d.limDescPlano = -p.descMaxP;
    d.limDescSupPlano = -p.descMaxSup;
    d.limDescItemPlano = -p.descMaxI;
    d.venda.condicao = p.modalidade;
    d.venda.nParcelas = p.nParcelas;
    // The plan code doubles as the price table code, but only while price tables are in use.
    d.codTabelaPrecoAtiva = tConfig::AtTabPreco() ? codigo : 0;
}

// ---- items ---------------------------------------------------------------------

bool ve_DocumentoNaoImportado(const tve_Documento &d) { return d.venda.posicao != QLatin1String("X"); }

namespace {

// The minimum net value a limit L (negative percent) allows over gross G.
Currency minimo(Currency g, Currency limite) { return g * (Currency(1) + limite / Currency(100)); }

// Compares the net value n with the lowest one allowed for gross g. One limit is chosen: the
// subgroup's if it is stricter, then the plan's under price tables, then the shop's. With g = 100
// and a limit of -10 the minimum is 90, and n = 90 still passes; a limit of 0 gives a minimum of
// 100, so no discount fits.
void checaDescontoItem(tve_Documento &d, Currency g, Currency n)
{
    Currency m;
    QString motivo;
    const int plano = d.venda.plano.codigo;
    // As limits are negative, the smaller number is the more generous one. Plan -10 against
    // subgroup -5: -10 < -5, so the subgroup rules and 100 may fall to 95. With plan -3 the plan
    // is already stricter and stays in charge. A plan or shop limit of 0 counts as not set here
    // and gives way to the subgroup.
    const bool subgrupo =
        LimiteDescItemAtivo && !d.limDescItemSubgrupo.isZero() &&
        ((plano > 0 && (d.limDescItemPlano.isZero() || d.limDescItemPlano < d.limDescItemSubgrupo)) ||
         (plano == 0 && (d.limDescItemFilial.isZero() || d.limDescItemFilial < d.limDescItemSubgrupo)));
    if (subgrupo) {
        m = minimo(g, d.limDescItemSubgrupo);
        motivo = QStringLiteral("Restrição:  Subgrupo do Item.");
    } else if (plano > 0 && tConfig::AtTabPreco()) {
        m = minimo(g, d.limDescItemPlano);
        motivo = QStringLiteral("Restrição:  Plano de Venda.");
        // A discount beyond the plan but within the shop's limit can be released by a supervisor.
        // Plan -5, shop -10, gross 100: net 92 is below 95 but not below 90, so the question is
        // asked, and m is now 90, which lets the last test pass. Net 85 is below both and is
        // refused without asking.
        if (m > n) {
            m = minimo(g, d.limDescItemFilial);
            if (m <= n) {
                d.venda.codSup = ve_LiberacaoSupervisor(QStringLiteral("Desconto do item acima do permitido pelo Plano."));
                if (d.venda.codSup < 1) MsgAlertaAborta(QStringLiteral("Solicitação não confirmada."));
            }
        }
    } else {
        m = minimo(g, d.limDescItemFilial);
        motivo = QStringLiteral("Restrição:  Limite do Estabelecimento.");
    }
    if (ve_DocumentoNaoImportado(d) && m > n)
        MsgAlertaAborta(QStringLiteral("Desconto atribuído em item ultrapassa o permitido.\n") + motivo);
}

} // namespace

// Checks and appends one item, returning its zero-based position in the list. It does not
// recompute the totals: valorTotal is left at 0 until ve_AtualizaTotais runs, so the caller has to
// follow with it. The current batch and the current stock record must already belong to this
// product, because the item copies data from both.
int ve_IncluiItem(tve_Documento &d, int codProd, const QString &nome, const QString &un, const QString &icms, Currency quant,
                  Currency fator, int grade, int cor, Currency precoTabela, Currency unitario,
                  const QString &tipoDescAcres, Currency descAcres, bool descPlano, const QString &info, int codRef)
{
    // Clears the skip-checks flag on every way out, aborts by exception included. The flag
    // therefore serves one item, and a caller adding several unchecked items sets it again before
    // each.
    struct Desliga
    {
        bool &semChecagem;
        ~Desliga() { semChecagem = false; }
    } desliga{d.itemSemChecagem};
    tve_Venda &v = d.venda;
    if (v.operacao == QLatin1String("DAV") && v.davOp.codigo == 0)
        MsgAlertaAborta(QStringLiteral("Operação do DAV não informado."));
    // A document being loaded is exempt, as its items may arrive before the plan is known.
    if (tConfig::AtTabPreco() && v.plano.codigo == 0 && !d.carregandoDocumento)
        MsgAlertaAborta(QStringLiteral("Plano de Venda para tabelamento não informado."));
    // The document discount, down payment and instalment were worked out for the old list of items
    // and no longer fit once it changes.
    v.descAcres = Currency(0);
    v.valorTotal = Currency(0);
    v.entrada = Currency(0);
    v.parcela = 0;

    // Without a discount the type is irrelevant, so a blank or odd one from the caller is replaced
    // by "$" and passes the test below.
    QString tipo = descAcres.isZero() ? QStringLiteral("$") : tipoDescAcres.trimmed();
    if (!d.itemSemChecagem) {
        if (nome.trimmed().isEmpty()) MsgAlertaAborta(QStringLiteral("Item com descrição não informado.\nVerifique o cadastro."));
        if (un.trimmed().isEmpty()) MsgAlertaAborta(QStringLiteral("Item com unidade não informada.\nVerifique o cadastro."));
        if (precoTabela.isZero() || unitario.isZero())
            MsgAlertaAborta(QStringLiteral("Mercadoria sem preço definido.\nFavor verificar o cadastro."));
        if (tipo.isEmpty() || !QStringLiteral("$%").contains(tipo))
            MsgAlertaAborta(QStringLiteral("Parâmetro inválido para tipo de Desconto/Acréscimo no item: \"%1\"").arg(tipo));
        if (unitario != precoTabela && !descAcres.isZero())
            MsgAlertaAborta(QStringLiteral("Não é permitido alterar o valor unitário e aplicar desconto/acréscimo simultaneamente."));
        // A changed unit price is turned into an amount on the table price, so one discount check
        // covers both ways of giving it. Table 10, unit 9, quantity 3: descAcres becomes -3 and
        // the unit price goes back to 10. This must follow the test above, which ensures that
        // there is no other discount to overwrite.
        if (unitario != precoTabela) {
            tipo = QStringLiteral("$");
            descAcres = (unitario - precoTabela) * quant;
            unitario = precoTabela;
        }
        const Currency g = precoTabela * quant;
        // With "$" descAcres is an amount for the whole line, not per unit; with "%" it is a rate:
        // 100 with -10 gives 90.
        const Currency n = tipo == QLatin1String("$") ? g + descAcres : g * (Currency(1) + descAcres / Currency(100));
        if (descAcres < Currency(0)) {
            checaDescontoItem(d, g, n);
        } else if (descAcres > Currency(0) && v.operacao != QLatin1String("DAV")) {
            // From twice the gross upwards a surcharge is refused, so 100 may rise to 199.99 but
            // not to 200. Imported documents and operations 'DAV' and 'PE' are exempt.
            if (ve_DocumentoNaoImportado(d) && n >= g * Currency(2) && v.operacao != QLatin1String("PE"))
                MsgAlertaAborta(QStringLiteral("Acréscimo informado atinge ou ultrapassa o dobro do valor unitário."));
        }
    }

    tve_Itens it;
    // Cancelled items stay in the list, so its size keeps growing and a sequence number is not
    // handed out twice.
    it.seq = int(v.itens.size()) + 1;
    it.codProd = codProd;
    it.nome = nome.trimmed();
    it.un = un.trimmed();
    it.icms = icms.trimmed();
    it.info = info.trimmed();
    it.quant = quant;
    // A factor of 0 means none was given and is stored as the neutral 1.
    it.fator = fator.isZero() ? Currency(1) : fator;
    it.grade = grade;
    it.cor = cor;
    it.codRef = codRef;
    it.lote = d.loteCorrente.codigo;
    it.loteNome = d.loteCorrente.nome;
    it.loteValidade = d.loteCorrente.validade;
    it.embalagem = CheckCadEstoque().codEmbalagem;
    it.precoTabela = precoTabela;
    it.unitario = unitario;
    it.descPlano = descPlano;
    // Rounds in steps, gross first and then the percentage on the rounded gross. 3 at 3.33 gives
    // 9.99; -10 % is -0.999, rounded to -1.00, for a total of 8.99. ve_AtualizaTotais rounds the
    // gross the same way, so header and lines agree to the cent.
    const Currency bruto = r2(precoTabela * quant);
    it.total = bruto;
    if (!descAcres.isZero()) {
        if (tipo == QLatin1String("%")) it.total += r2(it.total * descAcres / Currency(100));
        else it.total += descAcres;
    }
    it.tipoDescAcres = QStringLiteral("$");
    // Whatever the type was, the item keeps the difference as an amount: -1.00 in that example,
    // not -10.
    it.descAcres = it.total - bruto;
    v.itens.append(it);
    return int(v.itens.size()) - 1;
}

// Answers whether a delivery in position 'B' or 'N' that comes from this document includes the
// product. It goes by product and not by item sequence, so two lines of the same product get the
// same answer.
bool ve_EntregaVinculadaItem(int dav, int codProd)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT e.codigo FROM entrega e JOIN entrega_i i ON i.codigo = e.codigo "
                                "WHERE e.davpre = :d AND e.posicao IN ('B', 'N') AND i.codprod = :p"),
                 {{QStringLiteral("d"), dav}, {QStringLiteral("p"), codProd}}, &q, 60);
    return !q.IsEmpty();
}

// Marks the item as cancelled and keeps it in the list. It returns false when the item is missing
// or the user says no, but aborts when it was already cancelled, so callers must be ready for
// both. Nothing changes before the confirmation.
bool ve_CancelaItem(tve_Documento &d, int seq, bool perguntar)
{
    tve_Venda &v = d.venda;
    // Points into the document's own list and stays valid because nothing is added or removed
    // before the function ends.
    tve_Itens *it = nullptr;
    for (auto &i : v.itens)
        if (i.seq == seq) it = &i;
    if (!it) {
        MsgAlerta(QStringLiteral("Item da seqüência %1 não encontrado.").arg(seq3(seq)));
        return false;
    }
    if (it->cancelado) MsgAlertaAborta(QStringLiteral("O item nº %1 já se encontra cancelado.").arg(seq3(seq)));
    // Only a document that already has a number can have a delivery tied to it, so a new sale
    // skips the query.
    if (v.codigo > 0 && ve_EntregaVinculadaItem(v.codigo, it->codProd))
        MsgAlerta(QStringLiteral(" Há um registro de entrega vinculada ao item. Se confirmar o cancelamento a entrega "
                                 "do item será cancelada."));
    if (perguntar &&
        !MsgPergunta(QStringLiteral("Confirma cancelamento do item nº %1 ?\n\n     %2\n     ( R$%3 )")
                         .arg(seq3(seq), it->nome, CurrToStr2(it->total))))
        return false;
    v.descAcres = Currency(0);
    v.entrada = Currency(0);
    v.parcela = 0;
    it->cancelado = true;
    // The batch split of the entry no longer holds the cancelled quantity.
    if (it->lote > 0) est_BaixaLoteItemLanc(it->codProd, it->lote, it->quant);
    // Comes after the mark, since the sums leave out items flagged as cancelled.
    ve_AtualizaTotais(d);
    return true;
}

// Rebuilds the sums from the items each time instead of adjusting them, so calling it again does
// no harm. It has to run after any change to an item or to the document's descAcres.
Currency ve_AtualizaTotais(tve_Documento &d)
{
    tve_Venda &v = d.venda;
    v.valorBruto = v.valorItens = v.valorDescPlano = Currency(0);
    d.qtdItens = 0;
    d.quantTotal = Currency(0);
    for (const auto &i : v.itens) {
        if (i.cancelado) continue;
        const Currency bruto = r2(i.precoTabela * i.quant);
        v.valorBruto += bruto;
        v.valorItens += i.total;
        // Collects the gross, before item discounts, of the lines flagged for the plan discount.
        if (i.descPlano) v.valorDescPlano += bruto;
        ++d.qtdItens;
        d.quantTotal += i.quant;
    }
    v.valorTotal = v.valorItens + v.descAcres;
    // A discount comes out negative, in line with the limits: gross 200 and items 180 give -10,
    // while items 210 give 5. The zero test prevents a division by zero.
    v.percDescItens = (v.valorBruto.isZero() || v.valorItens.isZero())
                          ? Currency(0)
                          : -((v.valorBruto - v.valorItens) * Currency(100) / v.valorBruto).rounded(4);
    return v.valorTotal;
}

// Works on the shared document only. It returns true or leaves through an abort, when no plan is
// chosen or the user says no; the plan and items are still unchanged at both of those points.
bool ve_AlteraPlano(bool perguntaPrecos)
{
    tve_Venda &v = documento.venda;
    // With no chooser registered the result is 0, handled as a cancelled choice.
    const int novo = escolhaPlano ? escolhaPlano(v.plano.codigo) : 0;
    if (novo <= 0) MsgAlertaAborta(QStringLiteral("Operação cancelada pelo usuário."));
    TQuery q;
    // Reads both plans in one query; Locate then moves between the two rows. If either is missing,
    // f stays false and the items decide.
    SQL_Consulta(QStringLiteral("SELECT codigo, descacresi, descmaxi FROM at_planove WHERE codigo IN (:a, :b)"),
                 {{QStringLiteral("a"), v.plano.codigo}, {QStringLiteral("b"), novo}}, &q, 60);
    bool f = false;
    if (q.Locate(QStringLiteral("codigo"), v.plano.codigo)) {
        const Currency acresA = moeda(q, "descacresi"), maxA = moeda(q, "descmaxi");
        if (q.Locate(QStringLiteral("codigo"), novo))
            f = moeda(q, "descacresi") >= acresA && moeda(q, "descmaxi") >= maxA;
    }
    if (!f) {
        MsgStatus(QStringLiteral("Aguarde, verificando ocorrências do Plano..."));
        for (const auto &i : v.itens)
            if (i.descAcres < Currency(0)) f = true;
        MsgStatus();
    }
    // The flag f picks the wording here and decides in the loop below whether item discounts are
    // set to zero.
    const QString pergunta =
        f ? QStringLiteral("Há aplicação de desconto informado nos itens.\nA alteração do plano implicará na perda dos "
                           "descontos lançados.\nDeseja continuar?\n\nObs.: A operação não poderá ser desfeita.")
          : QStringLiteral("Confirma alteração do plano de venda?");
    if (!MsgPergunta(pergunta)) Abort();
    MsgStatus(QStringLiteral("Reajustando plano de pagamento..."));
    // Answering no replaces only the plan code: ve_CarregaPlano is not called and the items keep
    // their prices.
    if (perguntaPrecos && !MsgPergunta(QStringLiteral("Deseja atualizar os preços já laçados?"))) {
        v.plano.codigo = novo;
        ve_ReprecoPlano = false;
    } else {
        ve_CarregaPlano(novo);
        ve_ReprecoPlano = true;
        if (tConfig::AtTabPreco() || !f) {
            const int n = int(v.itens.size());
            for (int k = 0; k < n; ++k) {
                tve_Itens &i = v.itens[k];
                MsgStatus(QStringLiteral("Reajustando plano de pagamento..."), (k + 1) * 100 / std::max(1, n));
                if (f) i.descAcres = Currency(0);
                if (tConfig::AtTabPreco() && precoPlano) {
                    PrecoItemPlano p;
                    // When the callback cannot price the item it keeps its old prices, and the
                    // total is still recomputed below.
                    if (precoPlano(i, p)) {
                        i.precoTabela = p.padrao;
                        i.unitario = p.venda;
                    }
                }
                // The discount is an amount for the line, so it is added once after the
                // multiplication: 2 at 12.50 with -1.00 gives 24.00.
                i.total = r2(i.unitario * i.quant + i.descAcres);
            }
        }
    }
    MsgStatus(QStringLiteral("Finalizando alteração do plano..."));
    // Needed on both paths, because neither loading a plan nor changing the items updates the
    // header sums.
    ve_AtualizaTotais();
    MsgStatus();
    return true;
}

void SetDialogosItensVenda(DialogoLiberacaoItens liberacao, DialogoFuncionariosItem funcionarios)
{
    dialogoLiberacao = std::move(liberacao);
    dialogoFuncionarios = std::move(funcionarios);
}

// Returns true when the document may go on. Imported documents pass without a look at the items;
// the others need the dialog's consent if an active item is marked semEstoque.
bool ve_ChecaLiberacaoItensFinal(bool supervisao, bool edicao)
{
    if (!ve_DocumentoNaoImportado()) return true;
    bool falta = false;
    for (const auto &i : documento.venda.itens)
        if (!i.cancelado && i.semEstoque) falta = true;
    if (!falta) return true;
    // Without a registered dialog nobody can give consent, so the answer is no and the document is
    // held back.
    if (!dialogoLiberacao) {
        MsgAlerta(QStringLiteral("Função indisponível neste momento."));
        return false;
    }
    return dialogoLiberacao(supervisao, edicao);
}

// Asks for the employees of an item whose product type is "09", when the Servico setting is on. An
// index outside the list is ignored, so the position returned by ve_IncluiItem can be passed
// directly.
void ve_InformaFuncionariosItem(int indice)
{
    if (!tConfig::Liga(QStringLiteral("Servico")) || indice < 0 || indice >= documento.venda.itens.size()) return;
    const tve_Itens &it = documento.venda.itens[indice];
    QString tipo;
    // The current stock record usually still holds the item just added, which saves a query. It is
    // used only when the codes match; otherwise the type would be that of another product.
    if (CheckCadEstoque().codigo == it.codProd) {
        tipo = CheckCadEstoque().tipo.trimmed();
    } else {
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT tipo FROM estoque WHERE codigo = :c"), {{QStringLiteral("c"), it.codProd}}, &q, 60);
        tipo = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("tipo")).AsString().trimmed();
    }
    if (tipo != QLatin1String("09")) return;
    // A missing dialog here only warns: the item stays in the sale without employees.
    if (!dialogoFuncionarios) {
        MsgAlerta(QStringLiteral("Função indisponível neste momento."));
        return;
    }
    dialogoFuncionarios(indice);
}
