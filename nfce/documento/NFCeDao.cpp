/*
 * Turns one stored sale into an electronic consumer note and takes it as far as sending it to the
 * authority or storing it for contingency. CarregaDataSet either reuses a signed contingency note
 * found under the sale's key or fills the data sets group by group; the groups share totais_,
 * which the items accumulate, the totals close and the payments read, so their order matters.
 * ProcessarNFCe then chooses between storing and sending according to the contingency state.
 * Branch and sale live in filial_ and documentoVenda_, both replaced at each load. A rule of the
 * layout or register that can't be met is raised as ENFCe, while EAbort passes through unwrapped.
 */
#include "nfce/documento/NFCeDao.h"

#include "nfce/documento/NotaSegura.h"

#include "fiscal/nfe/FormatosNFe.h"
#include "frame/config/Config.h"
#include "frame/core/Conversoes.h"
#include "frame/core/Documentos.h"
#include "frame/db/Sql.h"
#include "frame/db/StoredProc.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "frame/session/Util.h"
#include "nfce/component/gov/nfcGovAssinatura.h"
#include "nfce/component/gov/nfcGovXml.h"
#include "nfce/component/nfcNFCeUtils.h"
#include "sales/documento/Carga.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVector>

#include <algorithm>

namespace {

// Amounts reach the data sets as text: v2 for money and percentages, v4 for quantities and unit
// prices. Rounding for arithmetic is kept apart in r2, so that what is summed is the same
// two-decimal value that is written.
QString v2(Currency v) { return tNFCe::FormataValor(2, v); }
QString v4(Currency v) { return tNFCe::FormataValor(4, v); }
Currency r2(Currency v) { return tUtil::ArredondaDecimais(2, v); }
// The result is already rounded to cents: a base of 18.50 at 1.65 gives 0.30525, stored as 0.31.
// Totals add these rounded figures and so match the sum of the lines.
Currency pct(Currency base, Currency taxa) { return r2(base * taxa / Currency(100)); }

QString leArquivo(const QString &arquivo)
{
    QFile f(arquivo);
    // A file that can't be opened gives an empty text, the same as an empty file; the caller can't
    // tell the two apart.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// An NCM (8 digits) or CEST (7 digits) code with its leading zeros; a code
// that is missing or not a number stops the note, naming the product.
QString digitos(const QString &codigo, int tamanho, const char *nome, const tve_Itens &item)
{
    bool ok = false;
    const qlonglong n = codigo.trimmed().toLongLong(&ok);
    const QString produto = QStringLiteral("%1 - %2").arg(item.codProd).arg(item.nome.trimmed());
    // Tested before ok, because an empty text also fails the conversion and would otherwise be
    // reported as an invalid code instead of a missing one.
    if (codigo.trimmed().isEmpty())
        throw ENFCe(QStringLiteral("O produto %1 está sem %2.").arg(produto, QLatin1String(nome)));
    if (!ok)
        throw ENFCe(QStringLiteral("'%1' não é um %2 válido (produto %3).").arg(codigo.trimmed(), QLatin1String(nome), produto));
    // Going through a number restores zeros lost in the register: "1012100" with size 8 becomes
    // "01012100". The size is a minimum width, so a longer number is not cut.
    return QStringLiteral("%1").arg(n, tamanho, 10, QLatin1Char('0'));
}

// A register's text as the layout takes it. The authority refuses, in every
// text field, a character outside the layout's range (control characters and
// those above "ÿ"): a pasted typographic dash or quote becomes its plain
// sign, any other such character a blank; runs of blanks become one and both
// ends are trimmed.
QString textoDoLeiaute(const QString &texto)
{
    // The reserve is a starting size and not a limit, since an ellipsis grows from one character
    // to three. A character outside the basic plane arrives as two halves, each turned into a
    // blank, and simplified then joins them into one: "Café – Bar" comes out as "Café - Bar".
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && u <= 0xFF) r += c;
        else if (u == 0x2018 || u == 0x2019 || u == 0x201A || u == 0x2032) r += QLatin1Char('\'');
        else if (u == 0x201C || u == 0x201D || u == 0x201E) r += QLatin1Char('"');
        else if (u >= 0x2010 && u <= 0x2015) r += QLatin1Char('-');
        else if (u == 0x2026) r += QLatin1String("...");
        else r += QLatin1Char(' ');
    }
    return r.simplified();
}

} // namespace

tNFCeDao::tNFCeDao()
{
    try {
        const int codigo = tConfig::IDESTABELECIMENTO();
        filial_.Carrega(codigo);
        // The test for 0 is needed besides the comparison: with no branch configured, a loaded
        // code of 0 would equal the configured 0 and pass.
        if (filial_.GetCodigo() != codigo || codigo == 0)
            throw ENFCe(QStringLiteral("Não foi possível carregar a Filial para emissão da NFC-e."));
        const QString certificado = filial_.GetCertNFCe();
        // A missing certificate is no error here: the user is told and the object is still built,
        // with the component's CNPJ, state and certificate left unset by this constructor.
        if (!certificado.trimmed().isEmpty() && CertificadoExiste(certificado)) {
            nfc::TnfcNFCe &c = Componente();
            c.CNPJ = soNumero(filial_.GetCNPJ());
            c.SetUF(filial_.GetCidade().GetUF().trimmed());
            c.NomeCertificado.SetText(NomeCompletoCertificado(certificado));
            // The PIN is kept for a smart card only; for a file certificate it is cleared, so that
            // none stays in the component from an earlier configuration.
            if (filial_.GetCertTipo().trimmed() == QLatin1String("A3")) {
                c.TipoCertificado = nfc::ckSmartCard;
                c.PinCode = filial_.GetCertPin();
            } else {
                c.TipoCertificado = nfc::ckFile;
                c.PinCode.clear();
            }
            dadosCertificado_.Filial = filial_.GetNome();
            dadosCertificado_.TipoCertificado = filial_.GetCertTipo();
            dadosCertificado_.NomeCertificado = certificado;
            // Read last, once the component has the certificate's name, type and PIN.
            dadosCertificado_.Vencimento = c.GetVencimentoCertificado();
        } else {
            tUtil::MensagemInfo(QStringLiteral("Certificado para emissão NFC-e não configurado ou inválido.\n"
                                               "Não será possível utilizar funções para NFC-e.\n"
                                               "EXECUTE O MIRVEL-OFF PARA ATUALIZAR OS DADOS\n"
                                               "OU ENTRE EM CONTATO COM O SUPORTE."));
        }
    } catch (const EAbort &) {
        // EAbort must be caught before the general handler, or it would be turned into an ENFCe
        // with a text and callers could no longer recognise it as a plain abort.
        throw;
    } catch (const std::exception &e) {
        throw ENFCe(TextoDaFalha(e) + QStringLiteral("\ntNFCeDao.Create"));
    }
}

// ---- the event store ------------------------------------------------------------------

void tNFCeDao::GravarDadosEvento(int venda, const QString &registro, bool homologacao, const QString &chave,
                                 const QString &protocolo, const QString &cStat, const QString &motivo,
                                 const QString &numero, const QString &serie, const QDateTime &dataHora)
{
    try {
        // Joins the caller's transaction when one is open.
        TransacaoSql t;
        tStoredProc sp;
        sp.SetProcedureName(QStringLiteral("usp_IncEvento_Nfce"));
        // (an absent value is stored as an empty text: the columns take no null)
        const auto texto = [](const QString &t) { return t.isNull() ? QStringLiteral("") : t.trimmed(); };
        // The parameters go by position, so their order here has to follow the procedure's. A
        // number or series that isn't numeric is stored as 0, because the conversions are not
        // checked.
        sp.SetParams({homologacao ? QStringLiteral("H") : QStringLiteral("P"), texto(chave), dataHora, texto(protocolo),
                      texto(cStat), texto(motivo), numero.trimmed().toLongLong(), serie.trimmed().toInt(), texto(registro),
                      SessaoAtual().codUsuario, venda});
        sp.ExecProc();
        // Reached only when the procedure ran without throwing, so a failed event is not
        // confirmed.
        t.Confirma();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        throw ENFCe(QStringLiteral("tNFCeDao.GravarDadosEvento: \n") + TextoDaFalha(e));
    }
}

// ---- issuing -----------------------------------------------------------------------

bool tNFCeDao::ProcessarNFCe(int venda)
{
    // Has to come first: the series, the key, the document and the total used below are all read
    // after it.
    PrepararNFCe(venda, false);
    // CarregaIdentificacao makes the same switch, but CarregaDataSet returns before calling it
    // when a stored note is reused. Repeating it here keeps such a series on the storing path in
    // that case too.
    if (SerieForaNFCe(documentoVenda_.venda.nfceSer)) SetContingencia(true);
    if (EmContingencia()) {
        // The sale keeps the key of the note stored, so the next issue of the
        // sale sends that very note (whose DANFCE may already be out) instead
        // of building a second one under another key.
        TransacaoSql t;
        // The key and the file belong together, since CarregaDataSet looks for the file under the
        // name of the key kept in the sale. The confirmation comes after both, so an exception
        // while writing the file leaves the update unconfirmed.
        SQL_Executa(QStringLiteral("UPDATE venda SET nfce_chv = :k WHERE codigo = :c"),
                    {{QStringLiteral("k"), ChaveAcesso()}, {QStringLiteral("c"), documentoVenda_.venda.codigo}});
        GravarArquivoTexto(PastaContingencia() + ChaveAcesso() + QStringLiteral(".xml"), DocumentoAtual());
        t.Confirma();
        return true;
    }
    // Applies to the sending path only, as contingency has already returned. For a reused note the
    // total is the vNF read from its XML.
    if (totais_.nota.isZero()) throw ENFCe(QStringLiteral("Falha em tNFCeDbf.CarregaDataSet.\nValor de nota R$ 0,00."));
    const bool aceito = EnviarNFCe(documentoVenda_.venda.codigo, Currency(0), Currency(0));
    if (aceito && tConfig::NotaSeguraNFCe()) {
        MsgStatus(QStringLiteral("Enviando XMl para o ambiente Nota Segura"));
        QString texto;
        // The note is already accepted at this point, so a failure of this extra delivery only
        // becomes the status text and does not change the result. An EAbort still leaves the
        // method.
        try {
            texto = EnviarXmlNotaSegura(PastaDestinatario() + ChaveAcesso() + QStringLiteral("-nfce.xml"));
        } catch (const EAbort &) {
            throw;
        } catch (const std::exception &e) {
            texto = TextoDaFalha(e);
        }
        MsgStatus(texto);
        MsgStatus();
    }
    return aceito;
}

void tNFCeDao::ConsultarESalvar(const QString &chave, int venda)
{
    // The authority's answer is not interpreted here; it goes whole to SalvarEvento, tied to the
    // sale given by the caller.
    const QString resposta = Componente().ConsultarNF(chave.trimmed());
    SalvarEvento(resposta, venda);
}

// ---- the loader -----------------------------------------------------------------------

void tNFCeDao::Define(const char *campo, const QString &valor) { DataSets().ObterCampo(QLatin1String(campo))->SetAsString(valor); }

bool tNFCeDao::NotaContingenciaIntegra(const QString &xml, const QString &chave) const
{
    // The cheapest test comes first and ties the file's content to its name: a note signed
    // correctly but under another key is refused.
    if (nfc::ChaveDoId(xml) != chave) return false;
    // Without the schema on this workstation the note cannot be judged by
    // it: an intact note signed under this key is kept and sent (the
    // authority judges it), never thrown away for a missing file; its DANFCE
    // is already in the customer's hands.
    const QString esquema = componente_->PastaEsquemas() + QStringLiteral("nfe_v4.00.xsd");
    if (QFileInfo::exists(esquema) && !nfc::gov::ValidarEsquema(xml, esquema).isEmpty()) return false;
    // The last test covers changes the schema can't see: an altered amount may still have a valid
    // form, but it no longer agrees with the signature over infNFe.
    return nfc::gov::VerificarAssinaturaXml(xml.toUtf8(), QStringLiteral("infNFe")).valida;
}

void tNFCeDao::CarregaDataSet(int venda)
{
    ve_CarregaPedido(documentoVenda_, venda);
    const tve_Venda &v = documentoVenda_.venda;
    // A sale that wasn't found shows up as a code different from the one asked for. The check
    // precedes any use of the sale's branch, series or key.
    if (v.codigo != venda)
        throw ENFCe(QStringLiteral("Falha em tNFCeDao.CarregaDataSet.\nRegistro de Venda nº %1 não encontrado.").arg(venda));
    // The sale's own branch replaces the one configured for this workstation, so issuer data,
    // state and tax regime below come from where the sale was made.
    filial_.Carrega(v.codFil);
    VerificarServico();

    // A note of this sale signed in contingency and stored: sent as it is.
    const QString chave = v.nfceChave.trimmed();
    const QString local = PastaContingencia() + chave + QStringLiteral(".xml");
    const QString backup = PastaBackup().trimmed() + QStringLiteral("Contingencia/") + chave + QStringLiteral(".xml");
    // The local copy wins when both exist; the backup folder is the fallback for a note no longer
    // in the local one.
    QString candidato = QFileInfo::exists(local) ? local : backup;
    // With an empty key both paths would end in a bare ".xml", so a sale that has no key goes
    // straight to building a new note.
    if (!chave.isEmpty() && QFileInfo(candidato).isFile()) {
        const QString xml = leArquivo(candidato);
        // A note that fails the check is deleted only in execution mode 1. Both copies go, since a
        // surviving backup would be picked up at the next load; the file test below then fails and
        // the note is built again from the sale.
        if (!NotaContingenciaIntegra(xml, chave) && SessaoAtual().modoExecucao == 1) {
            QFile::remove(backup);
            QFile::remove(local);
        }
        if (QFileInfo(candidato).isFile()) {
            chave_ = chave;
            documento_ = xml;
            totais_ = Totais();
            // Only the note's total is recovered for a reused note; the other totals stay at zero.
            // A vNF that is missing or unreadable counts as zero.
            totais_.nota = Currency::fromDecimalText(nfc::ExtrairTag(QStringLiteral("vNF"), xml).trimmed()).value_or(Currency(0));
            return;
        }
    }

    DataSets().IniciarNota();
    // The items add to these fields with +=, so the amounts of a sale loaded earlier by the same
    // object would carry over without this reset.
    totais_ = Totais();
    CarregaIdentificacao();
    CarregaEmitente();
    CarregaDestinatario();
    // Items, totals and payments must stay in this order: the totals close what the items
    // accumulated, and the payments need the note's total to find the change.
    CarregaItens();
    CarregaTotais();
    CarregaPagamentos();
    DataSets().GravarNota();
    documento_ = DataSets().LoteNFCe().join(QString());
}

void tNFCeDao::CarregaIdentificacao()
{
    const tve_Venda &v = documentoVenda_.venda;
    if (SerieForaNFCe(v.nfceSer)) SetContingencia(true);
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT cstat FROM eventos_nfce WHERE numero = :n AND serie = :s"),
                 {{QStringLiteral("n"), v.nfceNum}, {QStringLiteral("s"), v.nfceSer}}, &q, 60);
    // An event "000" for this number and series marks a note that was tried and not processed. It
    // is then issued as contingency, keeping the sale's own emission time, even if the connection
    // is back.
    const bool naoProcessada = !q.IsEmpty() && q.FieldByName(QStringLiteral("cstat")).AsString().trimmed() == QLatin1String("000");

    const QString uf = filial_.GetCidade().GetUF().trimmed();
    const int cUF = CodigoIBGEdaUF(uf);
    if (cUF == 0) Abort();   // the state was shown as unknown
    // Taken once, so that emission and start of contingency show the same instant in a note that
    // goes straight into contingency.
    const QString agora = DataHoraNFCe(QDateTime::currentDateTime());
    const bool contingencia = EmContingencia() || naoProcessada;
    Define("versao_A02", QStringLiteral("4.00"));
    Define("cUF_B02", QString::number(cUF));
    Define("cNF_B03", GerarCodigoNumerico());
    Define("natOp_B04", QStringLiteral("VENDA MERC.ADQ.REC.TERC"));
    Define("mod_B06", QStringLiteral("65"));
    Define("serie_B07", QString::number(v.nfceSer));
    Define("nNF_B08", QString::number(v.nfceNum));
    Define("dhEmi_B09", naoProcessada ? DataHoraNFCe(v.emissao) : agora);
    // Fixed answers for a counter sale: an outgoing operation inside the state, an NFC-e printout,
    // normal purpose, a final consumer who is present. CarregaDestinatario relies on the in-state
    // answer when it leaves out addresses from other states.
    Define("tpNF_B11", QStringLiteral("1"));
    Define("idDest_B11a", QStringLiteral("1"));
    Define("cMunFG_B12", QString::number(filial_.GetCidade().GetIBGE()));
    Define("tpImp_B21", QStringLiteral("4"));
    Define("tpEmis_B22", contingencia ? QStringLiteral("9") : QStringLiteral("1"));
    // Left empty here: the check digit is computed from the other 43 digits of the access key,
    // which includes the number, the series and the random code set above.
    Define("cDV_B23", QString());
    Define("tpAmb_B24", EmProducao() ? QStringLiteral("1") : QStringLiteral("2"));
    Define("finNFe_B25", QStringLiteral("1"));
    Define("indFinal_B25a", QStringLiteral("1"));
    Define("indPres_B25b", QStringLiteral("1"));
    Define("procEmi_B26", QStringLiteral("0"));
    Define("verProc_B27", QStringLiteral("9.5.2"));
    Define("infCpl_Z03", InformacoesAdicionais);
    // The layout wants the time and the reason together with emission type 9, so this test has to
    // use the same flag as tpEmis.
    if (contingencia) {
        Define("dhCont_B28", agora);
        Define("xJust_B29", QStringLiteral("Sem conexao com Internet."));
    }
}

void tNFCeDao::CarregaEmitente()
{
    const tMdlFilial &f = filial_;
    Define("CNPJ_C02", soNumero(f.GetCNPJ()));
    Define("xNome_C03", textoDoLeiaute(f.GetNome()));
    Define("xFant_C04", textoDoLeiaute(f.GetFantasia()));
    Define("xLgr_C06", textoDoLeiaute(f.GetEndereco()));
    Define("nro_C07", QString::number(f.GetNumero()));
    Define("xBairro_C09", textoDoLeiaute(f.GetBairro()));
    Define("cMun_C10", QString::number(f.GetCidade().GetIBGE()));
    Define("xMun_C11", textoDoLeiaute(f.GetCidade().GetNome()));
    Define("UF_C12", f.GetCidade().GetUF().trimmed());
    Define("CEP_C13", soNumero(f.GetCEP()));
    Define("cPais_C14", QStringLiteral("1058"));
    Define("xPais_C15", QStringLiteral("BRASIL"));
    Define("fone_C16", soNumero(f.GetFone()));
    // CarregaItens asks the same question to choose between CSOSN and CST groups; the regime
    // declared here and the item groups have to agree.
    Define("CRT_C21", f.IsSimplesNacional() ? QStringLiteral("1") : QStringLiteral("3"));
    const QString ie = f.GetInscEst().trimmed();
    // The word for an exempt registration is kept apart because soNumero would strip it to
    // nothing.
    Define("IE_C17", ie.toUpper() == QLatin1String("ISENTO") ? QStringLiteral("ISENTO") : soNumero(ie));
}

void tNFCeDao::CarregaDestinatario()
{
    const tve_Pessoa &c = documentoVenda_.venda.cliente;
    const QString documento = soNumero(c.cpfCgc);
    // The recipient is optional in this kind of note. Code 999999, a missing name or a document
    // that fails validation leaves out the whole group, not just the faulty field.
    if (c.codigo == 999999 || c.nome.trimmed().isEmpty() || !tUtil::ValidaCPFCNPJ(documento)) return;
    // The length decides between the two documents: 14 digits fill the CNPJ and 11 the CPF, and
    // the other field is left empty.
    Define("CNPJ_E02", documento.size() == 14 ? documento : QString());
    Define("CPF_E03", documento.size() == 11 ? documento : QString());
    // The name, a blank and the phone; without a phone no blank is left at
    // the end, which the layout refuses.
    const QString nome = (FiltrarCaracteres(c.nome).trimmed() + QLatin1Char(' ') + textoDoLeiaute(c.fone1)).trimmed();
    Define("xNome_E04", EmHomologacao() ? QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL") : nome);
    // The address is written only for a customer of the branch's own state; one from elsewhere is
    // identified by document and name alone.
    if (c.uf.trimmed() == filial_.GetCidade().GetUF().trimmed()) {
        const QString rua = textoDoLeiaute(c.endereco);
        Define("xLgr_E06", rua.isEmpty() ? QStringLiteral("NAO INFORMADO") : rua);
        Define("nro_E07", QString::number(c.numero));
        Define("xCpl_E08", FiltrarCaracteres(c.complemento));
        // The layout requires the district of an address, as it does the
        // street.
        const QString bairro = FiltrarCaracteres(c.bairro);
        Define("xBairro_E09", bairro.isEmpty() ? QStringLiteral("NAO INFORMADO") : bairro);
        Define("cMun_E10", QString::number(c.ibge));
        Define("xMun_E11", FiltrarCaracteres(c.cidade));
        Define("UF_E12", FiltrarCaracteres(c.uf));
        if (c.fone1.size() >= 6) Define("fone_E16", soNumero(c.fone1));
        Define("CEP_E13", soNumero(c.cep));
        Define("cPais_E14", QStringLiteral("1058"));
        Define("xPais_E15", QStringLiteral("BRASIL"));
    }
    // Every recipient written by this method is declared a non-contributor of ICMS, whatever the
    // register holds.
    Define("indIEDest_E16a", QStringLiteral("9"));
}

void tNFCeDao::CarregaItens()
{
    const bool simples = filial_.IsSimplesNacional();
    const bool atividade0 = LeConfig(QStringLiteral("IND_ATIV")).trimmed() == QLatin1String("0");
    // The written items are numbered 1, 2, 3 … (cancelled lines and
    // services are not written and take no number).
    int numero = 0;
    for (const tve_Itens &it : documentoVenda_.venda.itens) {
        // CarregaPagamentos uses the same two conditions to find the services it takes off the
        // payments. If one test changes, the other has to follow, or the payments would no longer
        // match the note.
        if (it.cancelado || it.tipo.trimmed() == QLatin1String("09")) continue;
        ++numero;
        // The net value the item must reach in the note. The gross product value is computed
        // separately, and the gap between them is declared below as a discount or another charge.
        const Currency liquido = it.baseNfce;
        const Currency produto = r2(it.quant * it.unitario);
        const QString letra = it.icms.trimmed().toUpper();

        DataSets().IniciarItem();
        Define("nItem_H02", QString::number(numero));
        Define("cProd_I02", QString::number(it.codProd));
        // The layout wants a valid barcode or this literal, never a blank, and the same value
        // serves the commercial and the taxable unit.
        const QString ean = EanValido(it.eanEmb) ? it.eanEmb : QStringLiteral("SEM GTIN");
        Define("cEAN_I03", ean);
        Define("cEANTrib_I12", ean);
        // Only goods under tax substitution carry a CEST. A missing one is left blank instead of
        // stopping the note, while one that isn't a number still stops it in digitos.
        if (letra == QLatin1String("F"))
            Define("CEST_I05c", it.codCest.trimmed().isEmpty() ? QString() : digitos(it.codCest, 7, "CEST", it));
        // In homologation the first item carries the text the authority
        // asks for, letter for letter.
        Define("xProd_I04", EmHomologacao() && numero == 1
                                ? QStringLiteral("NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL")
                                : FiltrarCaracteres(it.nome).trimmed());
        Define("NCM_I05", digitos(it.codNcm, 8, "NCM", it));
        // Goods under tax substitution (CST 60) are 5405 whatever the
        // activity: the authority refuses any other CFOP for them.
        Define("CFOP_I08", letra == QLatin1String("F") ? QStringLiteral("5405")
                           : atividade0                 ? QStringLiteral("5101")
                                                        : QStringLiteral("5102"));
        Define("uCom_I09", FiltrarCaracteres(it.un).trimmed());
        Define("qCom_I10", v4(it.quant));
        Define("vUnCom_I10a", v4(it.unitario));
        Define("vProd_I11", v2(produto));
        Define("uTrib_I13", it.un.trimmed());
        Define("qTrib_I14", v4(it.quant));
        Define("vUnTrib_I14a", v4(it.unitario));
        // Two units at 10.00 give a product value of 20.00; with a net of 18.50 the difference is
        // -1.50, written as a discount of 1.50. A net of 21.00 would write 1.00 as another charge.
        // With equal values neither field is written.
        const Currency diferenca = r2(liquido - produto);
        if (diferenca < Currency(0)) {
            Define("vDesc_I17", v2(diferenca.abs()));
            totais_.descontos += diferenca.abs();
        } else if (diferenca > Currency(0)) {
            Define("vOutro_I17a", v2(diferenca));
            totais_.outros += diferenca;
        }
        Define("indTot_I17b", QStringLiteral("1"));
        totais_.produtos += produto;

        // Approximate taxes by the NCM's rates: imported or national goods.
        TQuery q;
        // The left join keeps the product's origin even when its NCM has no row of rates.
        SQL_Consulta(QStringLiteral("SELECT i.aliqimp, i.aliqnac, e.origem FROM estoque e "
                                    "LEFT JOIN ibpt_ncm i ON i.ncm = e.codncm WHERE e.codigo = :c"),
                     {{QStringLiteral("c"), it.codProd}}, &q, 60);
        QString origem = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("origem")).AsString().trimmed();
        // The size is tested as well because the comparison is of text, where "10" lies between
        // "0" and "8". After this line origem is exactly one digit, which the search in the next
        // step depends on: an empty text would be found in any string.
        if (origem.size() != 1 || origem < QLatin1String("0") || origem > QLatin1String("8")) origem = QStringLiteral("0");
        // Origins 1, 2, 6 and 7 are the foreign goods; the remaining ones, including national
        // goods with imported content, take the national rate.
        const bool importado = QStringLiteral("1267").contains(origem);
        const Currency taxa =
            q.IsEmpty() ? Currency(0) : q.FieldByName(importado ? QStringLiteral("aliqimp") : QStringLiteral("aliqnac")).AsCurrency();
        const Currency tributos = pct(liquido, taxa);
        Define("vTotTrib_M02", v2(tributos));
        totais_.tributos += tributos;

        // Under the simplified regime only origin and CSOSN are written, so the ICMS, PIS and
        // COFINS totals stay at zero.
        if (simples) {
            Define("orig_N11", origem);
            const QString csosn = letra == QLatin1String("N")   ? QStringLiteral("400")
                                  : letra == QLatin1String("I") ? QStringLiteral("300")
                                  : letra == QLatin1String("F") ? QStringLiteral("500")
                                  : letra == QLatin1String("T") ? QStringLiteral("102")
                                                                : QString();
            Define("CSOSN_N12a", csosn);
        } else {
            // Both contributions are taken on the net value, after the discount or extra charge,
            // and not on the gross product value.
            const Currency pis = pct(liquido, it.aliqPis), cofins = pct(liquido, it.aliqCofins);
            Define("CST_Q06", it.cstPisCofins.trimmed());
            Define("VBC_Q07", v2(liquido));
            Define("pPIS_q08", v2(it.aliqPis));
            Define("vPIS_q09", v2(pis));
            Define("CST_s06", it.cstPisCofins.trimmed());
            Define("VBC_s07", v2(liquido));
            Define("pCofins_s08", v2(it.aliqCofins));
            Define("vCofins_s11", v2(cofins));
            Define("orig_N11", origem);
            totais_.pis += pis;
            totais_.cofins += cofins;
            // These three letters mean no ICMS is charged on this line: exempt, not taxed, or
            // already collected by substitution. They add nothing to the ICMS base or tax totals.
            if (letra == QLatin1String("I") || letra == QLatin1String("N") || letra == QLatin1String("F")) {
                Define("CST_N12", letra == QLatin1String("I")   ? QStringLiteral("40")
                                  : letra == QLatin1String("N") ? QStringLiteral("41")
                                                                : QStringLiteral("60"));
            } else if (letra == QLatin1String("T")) {
                Currency icms = pct(liquido, it.aliqIcms);
                const Currency fcp = it.aliqFcp > Currency(0) ? pct(liquido, it.aliqFcp) : Currency(0);
                Currency base = liquido;
                const bool reducao = it.reducaoBase > Currency(0);
                if (reducao) {
                    Define("CST_N12", QStringLiteral("20"));
                    Define("pRedBC_N14", v2(it.reducaoBase));
                    // The reduced base keeps four decimals for the tax calculation. A net of 9.99
                    // reduced by 33.33% gives 6.6603; at 18% the tax is 1.20, and the base is
                    // written as 6.66.
                    base = (liquido - liquido * it.reducaoBase / Currency(100)).rounded(4);
                    icms = pct(base, it.aliqIcms);
                } else {
                    Define("CST_N12", QStringLiteral("00"));
                }
                Define("vBC_N15", v2(base));
                Define("vICMS_N17", v2(icms));
                Define("modBC_N13", QStringLiteral("3"));
                Define("pICMS_N16", v2(it.aliqIcms));
                if (it.aliqFcp > Currency(0)) {
                    if (reducao) Define("vBCFCP_N17a", v2(base));
                    Define("pFCP_N17b", v2(it.aliqFcp));
                    Define("vFCP_N17c", v2(fcp));
                }
                // Rounded to cents before adding, so the total base equals the sum of the bases
                // written in the items and not of their four-decimal values.
                totais_.baseIcms += tUtil::ArredondaDecimais(2, base);
                totais_.icms += icms;
                totais_.fcp += fcp;
            } else {
                throw ENFCe(QStringLiteral("Não foi possível identificar tributo de item em NFC-e: '%1'.").arg(letra));
            }
        }
        DataSets().GravarItem();
    }
    // Reached when all lines were cancelled or were services, since such lines never raise the
    // counter.
    if (numero == 0) throw ENFCe(QStringLiteral("Não existem itens de produtos válidos para emissão do NFC-e."));
}

void tNFCeDao::CarregaTotais()
{
    Totais &t = totais_;
    // Because each item declares its gap as a discount or charge, this comes back to the sum of
    // the net values: 24.00 of products less 1.50 of discounts gives 22.50. ICMS, PIS, COFINS and
    // the approximate taxes are contained in the prices and are not added.
    t.nota = r2(t.produtos - t.descontos + t.outros);
    // Used for the totals this kind of sale does not compute, such as substitution, freight and
    // IPI, which are written as 0.00 instead of being left blank.
    const Currency zero;
    const std::pair<const char *, Currency> campos[] = {
        {"vBC_W03", t.baseIcms}, {"vICMS_W04", t.icms},        {"vICMSDeson_W04a", zero}, {"vFCP_W04h", t.fcp},
        {"vBCST_W05", zero},     {"vST_W06", zero},            {"vFCPST_W06a", zero},     {"vProd_W07", t.produtos},
        {"vFCPSTRet_W06b", zero}, {"vIPIDevol_W12a", zero},    {"vFrete_W08", zero},      {"vSeg_W09", zero},
        {"vDesc_W10", t.descontos}, {"vII_W11", zero},         {"vIPI_W12", zero},        {"vPIS_W13", t.pis},
        {"vCOFINS_W14", t.cofins}, {"vOutro_W15", t.outros},   {"vNF_W16", t.nota},       {"vTotTrib_W16a", t.tributos}};
    for (const auto &[campo, valor] : campos) Define(campo, v2(valor));
    Define("modFrete_X02", QStringLiteral("9"));
}

void tNFCeDao::CarregaPagamentos()
{
    // What was handed over, by species (and card modality), in the order the
    // payments were made. The groups carry the amounts handed over and the
    // change is what they exceed the note by: vTroco = sum of vPag - vNF.
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT SUM(valor) AS valor, especie, flag_gr1 FROM movpdv WHERE processo = :v AND movto = 'VE' "
                                "GROUP BY especie, flag_gr1 ORDER BY MIN(data), especie, flag_gr1"),
                 {{QStringLiteral("v"), QString::number(documentoVenda_.venda.codigo)}}, &q, 60);
    QVector<GrupoPagamento> grupos;
    Currency soma;
    for (q.First(); !q.Eof(); q.Next()) {
        const Currency valor = q.FieldByName(QStringLiteral("valor")).AsCurrency();
        // A species whose movements cancel each other out, or end negative, is neither a group of
        // the note nor part of the sum.
        if (valor <= Currency(0)) continue;
        GrupoPagamento g = FormaDePagamento(q.FieldByName(QStringLiteral("especie")).AsString().trimmed(),
                                            q.FieldByName(QStringLiteral("flag_gr1")).AsString().trimmed());
        soma += valor;
        // Several rows can end in the same group after translation. Two card modalities that are
        // both credit and have no CNPJ, of 30.00 and 20.00, become one group of 50.00. The CNPJ is
        // compared so that different administrators stay apart.
        auto mesmo = std::find_if(grupos.begin(), grupos.end(), [&](const GrupoPagamento &o) {
            return o.tipo == g.tipo && o.descricao == g.descricao && o.cnpj == g.cnpj;
        });
        if (mesmo != grupos.end()) {
            mesmo->valor += valor;
        } else {
            g.valor = valor;
            grupos.append(g);
        }
    }
    // Cash, cheque, cards, store credit, the others.
    std::stable_sort(grupos.begin(), grupos.end(), [](const GrupoPagamento &a, const GrupoPagamento &b) { return a.tipo < b.tipo; });
    // The sale's services are paid with it but are not in the note: what
    // paid for them comes off the groups, the last first, so that the note
    // shows only what covers it and the change really given.
    Currency servicos;
    // A service normally has its net value in baseNfce; when that is not positive, the line's
    // total is used.
    for (const tve_Itens &it : documentoVenda_.venda.itens)
        if (!it.cancelado && it.tipo.trimmed() == QLatin1String("09"))
            servicos += it.baseNfce > Currency(0) ? it.baseNfce : it.total;
    Currency excesso = soma - totais_.nota;
    // The cut is limited to the value of the services, so that real change is left alone. With a
    // note of 50.00, services of 30.00 and 100.00 in cash, the excess of 50.00 is cut to 30.00;
    // the group becomes 70.00 and the change 20.00. If less than the note was paid, the excess is
    // negative and the loop does nothing.
    if (excesso > servicos) excesso = servicos;
    // The groups are sorted by kind, so walking backwards cuts the others and the cards before
    // cash. The sum goes down with each cut because the change is computed from it afterwards.
    for (auto g = grupos.rbegin(); g != grupos.rend() && excesso > Currency(0); ++g) {
        const Currency corte = g->valor < excesso ? g->valor : excesso;
        g->valor -= corte;
        excesso -= corte;
        soma -= corte;
    }
    // A group consumed entirely by the services would otherwise be written as a payment of 0.00.
    grupos.erase(std::remove_if(grupos.begin(), grupos.end(), [](const GrupoPagamento &g) { return g.valor <= Currency(0); }),
                 grupos.end());
    for (const GrupoPagamento &g : grupos) {
        // Each payment is a repeated part of the note, opened and stored by itself; fields defined
        // between the two calls belong to that payment.
        DataSets().IniciarParte(QStringLiteral("YA"));
        Define("tPag_YA02", g.tipo);
        if (!g.descricao.isEmpty()) Define("xPag_YA02a", g.descricao);
        Define("vPag_YA03", v2(g.valor));
        if (g.cartao) {
            // Paid on a terminal the program does not talk to.
            Define("tpIntegra_YA04a", QStringLiteral("2"));
            if (!g.cnpj.isEmpty()) Define("CNPJ_YA05", g.cnpj);
        }
        DataSets().GravarParte(QStringLiteral("YA"));
    }
    const Currency troco = soma - totais_.nota;
    // Payments below the note's total give a change of 0.00, never a negative amount.
    Define("vTroco_YA09", v2(troco > Currency(0) ? troco : Currency(0)));
}

tNFCeDao::GrupoPagamento tNFCeDao::FormaDePagamento(const QString &especie, const QString &modalidade)
{
    GrupoPagamento g;
    if (especie == QLatin1String("DN")) {
        g.tipo = QStringLiteral("01");
    } else if (especie == QLatin1String("CH")) {
        g.tipo = QStringLiteral("02");
    } else if (especie == QLatin1String("CR")) {
        g.tipo = QStringLiteral("05");
    } else if (especie == QLatin1String("CT")) {
        // The card modality the point of sale recorded: debit or credit
        // (the register's own default), and its administrator's CNPJ.
        g.cartao = true;
        // Credit is the starting point and stays when the modality isn't a number or has no row in
        // admc; only an operation "D" turns it into debit.
        g.tipo = QStringLiteral("03");
        bool numero = false;
        const int codigo = modalidade.toInt(&numero);
        if (numero) {
            TQuery a;
            // The left join still gives the operation when the administrator has no responsible
            // register, in which case just the CNPJ is left out.
            SQL_Consulta(QStringLiteral("SELECT a.op, c.cpfcgc FROM admc a LEFT JOIN cliente c ON c.codigo = a.resp WHERE a.codigo = :c"),
                         {{QStringLiteral("c"), codigo}}, &a, 60);
            if (!a.IsEmpty()) {
                if (a.FieldByName(QStringLiteral("op")).AsString().trimmed().toUpper() == QLatin1String("D"))
                    g.tipo = QStringLiteral("04");
                const QString cnpj = soNumero(a.FieldByName(QStringLiteral("cpfcgc")).AsString());
                // Both tests are needed: the validation also accepts a CPF, while this field takes
                // only a CNPJ.
                if (cnpj.size() == 14 && tUtil::ValidaCPFCNPJ(cnpj)) g.cnpj = cnpj;
            }
        }
    } else {
        g.tipo = QStringLiteral("99");
        static const std::pair<const char *, const char *> nomes[] = {
            {"CC", "CARTEIRA"}, {"TK", "TICKET"}, {"BO", "BOLETO"}};
        g.descricao = QStringLiteral("OUTROS");
        // Species without a name here remain "OUTROS". As they share kind 99, it is this
        // description that keeps wallet, ticket and the rest in separate groups when
        // CarregaPagamentos merges them.
        for (const auto &[codigo, nome] : nomes)
            if (especie == QLatin1String(codigo)) g.descricao = QLatin1String(nome);
    }
    return g;
}
